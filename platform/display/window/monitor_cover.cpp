/*
 * The two halves here meet in a pair of flags. Watch, run by SDL for its events, only records that
 * the window was shown, moved, resized or focused. CheckAfterEvents turns that record into a due
 * check, and a later quiet call compares the window with its monitor and sends the request, so no
 * request is made from inside the event callback.
 */
#include "platform/display/window/monitor_cover.h"

#include "platform/display/window/sdl_video.h"
#include "platform/x11/full_screen.h"

namespace display {

MonitorCover::MonitorCover(std::uint32_t windowId, PlaceOf placeOf) : windowId_(windowId), placeOf_(placeOf) {
    // SDL keeps this raw pointer, so the destructor has to remove the same function and pointer
    // pair.
    SDL_AddEventWatch(Watch, this);
}

MonitorCover::~MonitorCover() { SDL_DelEventWatch(Watch, this); }

int MonitorCover::Watch(void* cover, SDL_Event* event) {
    auto& self = *static_cast<MonitorCover*>(cover);
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != self.windowId_) return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: self.told_ = true; break;
        default: break;
    }
    return 0;
}

bool MonitorCover::Covers(SDL_Window& window, const SDL_Rect& monitor) {
    SDL_Rect place{};
    if (const auto onTheScreen = x11::PlaceOnTheScreen(&window)) {
        place = *onTheScreen;
    } else {
        // A Wayland client never learns where its window is, only its size.
        SDL_GetWindowSize(&window, &place.w, &place.h);
        place.x = monitor.x;
        place.y = monitor.y;
    }
    return SDL_RectEquals(&place, &monitor);
}

void MonitorCover::CheckAfterEvents() {
    // Told in frame 1, the window is checked in frame 2 at the earliest; an event in between puts
    // the check off by another frame.
    if (told_) {
        told_ = false;
        pending_ = true;
        return;
    }
    if (!pending_) return;
    pending_ = false;
    SDL_Window* window = SDL_GetWindowFromID(windowId_);
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0) return;
    const x11::FullScreenPlace place = placeOf_(window);
    // The count is never reset, so the bound holds for the object's whole life.
    if (Covers(*window, place.monitor) || requests_ == MaxRequests) return;
    ++requests_;
    if (!place.byWindowManager) {
        SDL_SetWindowPosition(window, place.monitor.x, place.monitor.y);
        SDL_SetWindowSize(window, place.monitor.w, place.monitor.h);
    } else if (OnWayland()) {
        // SDL sends nothing for a full screen it counts as granted: it is left and asked anew.
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        x11::AskForFullScreenAgain(window);
    }
}

}  // namespace display
