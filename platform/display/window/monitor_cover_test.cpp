#include "platform/display/window/monitor_cover.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

constexpr SDL_Rect Monitor{0, 0, 640, 480};

// A monitor of 640 x 480 that the window covers by its own place and size.
x11::FullScreenPlace ByItself(SDL_Window*) { return {Monitor, false}; }

// A shown window on SDL's dummy driver, which takes every place and size it is given and says so
// in window events, as a window system answering at once does.
class MonitorCoverTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("Form1", 10, 20, 488, 370, SDL_WINDOW_SHOWN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // One frame: the window system's events read, then the check.
    void Frame(display::MonitorCover& cover) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        cover.CheckAfterEvents();
    }

    SDL_Rect Place() const {
        SDL_Rect place{};
        SDL_GetWindowPosition(window, &place.x, &place.y);
        SDL_GetWindowSize(window, &place.w, &place.h);
        return place;
    }

    SDL_Window* window = nullptr;
};

TEST_F(MonitorCoverTest, AWindowThatDoesNotCoverTheMonitorIsPlacedAgainOnceTheWindowSystemIsQuiet) {
    display::MonitorCover cover(SDL_GetWindowID(window), ByItself);
    Frame(cover);
    EXPECT_EQ(cover.Requests(), 0) << "not while the window system may still be answering";
    Frame(cover);
    EXPECT_EQ(cover.Requests(), 1);
    const SDL_Rect place = Place();
    EXPECT_TRUE(SDL_RectEquals(&place, &Monitor)) << place.x << "," << place.y << " " << place.w << "x" << place.h;
    for (int frame = 0; frame < 5; ++frame) Frame(cover);
    EXPECT_EQ(cover.Requests(), 1) << "a window that covers the monitor is left alone";
}

TEST_F(MonitorCoverTest, AWindowSystemThatUndoesEveryRequestIsAskedABoundedNumberOfTimes) {
    display::MonitorCover cover(SDL_GetWindowID(window), ByItself);
    for (int round = 0; round < 4 * display::MonitorCover::MaxRequests; ++round) {
        Frame(cover);
        Frame(cover);
        // The window system puts the window back where it was, and says so.
        SDL_SetWindowPosition(window, 10, 20);
        SDL_SetWindowSize(window, 488, 370);
    }
    EXPECT_EQ(cover.Requests(), display::MonitorCover::MaxRequests);
}

TEST_F(MonitorCoverTest, AHiddenWindowOrOneThatCoversIsNotAskedAgain) {
    SDL_SetWindowPosition(window, 0, 0);
    SDL_SetWindowSize(window, 640, 480);
    display::MonitorCover covering(SDL_GetWindowID(window), ByItself);
    for (int frame = 0; frame < 3; ++frame) Frame(covering);
    EXPECT_EQ(covering.Requests(), 0);

    SDL_SetWindowSize(window, 488, 370);
    SDL_HideWindow(window);
    display::MonitorCover hidden(SDL_GetWindowID(window), ByItself);
    for (int frame = 0; frame < 3; ++frame) Frame(hidden);
    EXPECT_EQ(hidden.Requests(), 0);
}

}  // namespace
