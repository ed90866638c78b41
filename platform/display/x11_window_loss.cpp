/*
 * Keeps one process-wide set of the SDL ids of lost windows. A watch registers its X window on
 * construction, OnError adds the id to the set, and IsLost and AnyLost read it; entries are not
 * removed, so a loss stays known after its watch is gone.
 */
#include "platform/display/x11_window_loss.h"

#include <SDL_syswm.h>

#include <set>

#include "platform/x11/xlib_error_handlers.h"

namespace display {
namespace {

std::set<std::uint32_t>& LostWindows() {
    static std::set<std::uint32_t> lost;
    return lost;
}

}  // namespace

WindowLossWatch::WindowLossWatch(SDL_Window* window) : windowId_(SDL_GetWindowID(window)) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    display_ = info.info.x11.display;
    xWindow_ = info.info.x11.window;
    x11::WatchResource(info.info.x11.display, xWindow_, OnError, this);
}

WindowLossWatch::~WindowLossWatch() {
    // The constructor sets display_ only for an X11 window, so other windows have nothing to
    // unregister.
    if (display_ != nullptr) x11::StopWatchingResource(static_cast<Display*>(display_), xWindow_);
}

void WindowLossWatch::OnError(void* watch) { LostWindows().insert(static_cast<WindowLossWatch*>(watch)->windowId_); }

bool WindowLossWatch::IsLost(std::uint32_t windowId) { return LostWindows().contains(windowId); }

bool WindowLossWatch::AnyLost() { return !LostWindows().empty(); }

}  // namespace display
