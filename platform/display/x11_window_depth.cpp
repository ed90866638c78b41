#include "platform/display/x11_window_depth.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace display {

std::optional<int> X11WindowDepth(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return std::nullopt;
    return attributes.depth;
}

}  // namespace display
