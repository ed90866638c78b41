#pragma once
// Keeps a full-screen window over the whole of its monitor. Asking once is not always enough: a
// window manager racing the program's own requests can leave the window framed and offset (seen
// under fluxbox on a loaded machine), and kwin gives a Wayland window its creation size back once
// it takes the focus, while SDL still counts it full screen. So after the window system told the
// window its new place or size, showed it or focused it, the window is checked against the
// monitor once the window system has said all it had to say (a frame passed without a word), and
// where it does not cover the monitor the full screen is asked for again: at most MaxRequests
// times, so that a window system that never grants it is not asked for ever.

#include <SDL.h>

#include <cstdint>

#include "platform/x11/full_screen.h"

namespace display {

class MonitorCover {
public:
    static constexpr int MaxRequests = 3;

    // Where a window goes full screen and who makes it so, asked at each check: the monitor may
    // have changed its size since.
    using PlaceOf = x11::FullScreenPlace (*)(SDL_Window* window);

    // Watches the window `windowId`, full screen where `placeOf` says.
    explicit MonitorCover(std::uint32_t windowId, PlaceOf placeOf = x11::FullScreenPlaceOf);
    ~MonitorCover();
    MonitorCover(const MonitorCover&) = delete;
    MonitorCover& operator=(const MonitorCover&) = delete;

    // After the window system said something of the window: asks again where it no longer covers
    // the monitor. Cheap otherwise; called once a frame.
    void CheckAfterEvents();
    int Requests() const { return requests_; }

private:
    static int Watch(void* cover, SDL_Event* event);
    static bool Covers(SDL_Window& window, const SDL_Rect& monitor);

    std::uint32_t windowId_;
    PlaceOf placeOf_;
    bool told_ = true;      // the window system said something since the last frame
    bool pending_ = false;  // and a check is due once it is quiet
    int requests_ = 0;
};

}  // namespace display
