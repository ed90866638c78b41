#pragma once
// The primary monitor as RandR 1.5 knows it. SDL 2.26 counts RandR outputs, not monitors, and
// takes one screen split into monitors (xrandr --setmonitor) for one display.

#include <SDL.h>
#include <X11/Xlib.h>

#include <optional>

namespace x11 {

// In the screen's coordinates; the first monitor when none is primary, nothing where the X server
// has no RandR 1.5 or no monitor.
std::optional<SDL_Rect> PrimaryMonitor(Display* display);

}  // namespace x11
