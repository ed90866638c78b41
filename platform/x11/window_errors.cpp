/*
 * Ties an SDL window's id to the X window behind it, and keeps the ids of lost windows in one set
 * for the whole process. Watch registers the X window with the shared error handlers, which hand
 * the watch back to OnError as context. Ids are never taken out of the set, so a loss is still
 * known after its watch is gone.
 */
#include "platform/x11/window_errors.h"

#include <map>
#include <set>

#include "platform/x11/sdl_window.h"
#include "platform/x11/xlib_error_handlers.h"

namespace x11 {
namespace {

std::set<std::uint32_t>& LostWindows() {
    static std::set<std::uint32_t> lost;
    return lost;
}

std::map<std::uint32_t, WindowErrorWatch*>& Watches() {
    static std::map<std::uint32_t, WindowErrorWatch*> watches;
    return watches;
}

}  // namespace

WindowErrorWatch::WindowErrorWatch(SDL_Window* window) : windowId_(SDL_GetWindowID(window)) {
    Watch(window);
    Watches()[windowId_] = this;
}

WindowErrorWatch::~WindowErrorWatch() {
    Watches().erase(windowId_);
    StopWatching();
}

void WindowErrorWatch::Watch(SDL_Window* window) {
    const auto native = X11WindowOf(window);
    if (!native) return;
    display_ = native->display;
    xWindow_ = native->window;
    x11::WatchResource(native->display, xWindow_, OnError, this);
}

void WindowErrorWatch::StopWatching() {
    // A null display means nothing is registered, so a repeated call does nothing.
    if (display_ != nullptr) x11::StopWatchingResource(static_cast<Display*>(display_), xWindow_);
    display_ = nullptr;
}

void WindowErrorWatch::FollowRemade(std::uint32_t windowId) {
    const auto found = Watches().find(windowId);
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (found == Watches().end() || window == nullptr) return;
    // Withdrawn first, since Watch overwrites xWindow_ and the old id could then no longer be
    // unregistered.
    found->second->StopWatching();
    found->second->Watch(window);
}

void WindowErrorWatch::OnError(void* watch) { LostWindows().insert(static_cast<WindowErrorWatch*>(watch)->windowId_); }

bool WindowErrorWatch::IsLost(std::uint32_t windowId) { return LostWindows().contains(windowId); }

bool WindowErrorWatch::AnyLost() { return !LostWindows().empty(); }

}  // namespace x11
