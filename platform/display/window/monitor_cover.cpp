#include "platform/display/window/monitor_cover.h"

#include "platform/display/window/sdl_video.h"
#include "platform/x11/full_screen.h"

namespace display {

MonitorCover::MonitorCover(std::uint32_t windowId, const SDL_Rect& monitor, bool byWindowManager)
    : windowId_(windowId), monitor_(monitor), byWindowManager_(byWindowManager) {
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

bool MonitorCover::Covers(SDL_Window& window) const {
    SDL_Rect place{};
    if (const auto onTheScreen = x11::PlaceOnTheScreen(&window)) {
        place = *onTheScreen;
    } else {
        // A Wayland client never learns where its window is, only its size.
        SDL_GetWindowSize(&window, &place.w, &place.h);
        place.x = monitor_.x;
        place.y = monitor_.y;
    }
    return SDL_RectEquals(&place, &monitor_);
}

void MonitorCover::CheckAfterEvents() {
    if (told_) {
        told_ = false;
        pending_ = true;
        return;
    }
    if (!pending_) return;
    pending_ = false;
    SDL_Window* window = SDL_GetWindowFromID(windowId_);
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0 || Covers(*window)) return;
    if (requests_ == MaxRequests) return;
    ++requests_;
    if (!byWindowManager_) {
        SDL_SetWindowPosition(window, monitor_.x, monitor_.y);
        SDL_SetWindowSize(window, monitor_.w, monitor_.h);
    } else if (OnWayland()) {
        // SDL sends nothing for a full screen it counts as granted: it is left and asked anew.
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        x11::AskForFullScreenAgain(window);
    }
}

}  // namespace display
