#pragma once
// The X11 side of an SDL window, for the few things SDL does not do itself.

#include <SDL.h>
#include <X11/Xlib.h>

#include <optional>

namespace x11 {

struct X11Window {
    Display* display = nullptr;  // SDL's connection
    Window window = 0;
};

// The X11 connection and window behind `window`; nothing on other window systems.
std::optional<X11Window> X11WindowOf(SDL_Window* window);

}  // namespace x11
