/*
 * Asks the X server for the window's attributes and gives nothing when there is no native window
 * or the query fails.
 */
#include "platform/display/x11_window_depth.h"

#include "platform/display/x11_window.h"

namespace display {

std::optional<int> X11WindowDepth(SDL_Window* window) {
    const auto native = X11WindowOf(window);
    if (!native) return std::nullopt;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(native->display, native->window, &attributes) == 0) return std::nullopt;
    return attributes.depth;
}

}  // namespace display
