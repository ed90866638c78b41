#pragma once
// The depth of a window on X11, for refusing screens of too few bits per pixel (an 8-bit screen
// names colour-map entries, not colours, and SDL has no surface or renderer for it).

#include <SDL.h>

#include <optional>

namespace display {

// Bits per pixel of the window's X11 visual; nothing on other window systems.
std::optional<int> X11WindowDepth(SDL_Window* window);

}  // namespace display
