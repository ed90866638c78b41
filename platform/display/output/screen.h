#pragma once
// The whole screen, held by one window made full screen over the desktop's own mode (no real mode
// switch, which a crash would leave behind). RGB565 frames of the program's fixed size are shown
// on the window's native surface on X11, or where SDL has none there on a window texture, and
// natively on Wayland through the presenter of our own: copied as they are when the screen has their size and format,
// otherwise converted and scaled with their aspect kept. Only the parts of the frame that the
// caller says changed are copied and sent (everything after the window system lost the window's
// picture, an expose, or after a new layout). Presents are paced at the display's refresh rate.
// Destroying the screen leaves full screen.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/output/frame_pacer.h"
#include "platform/display/output/frame_scaler.h"
#include "platform/display/output/wayland_presenter.h"
#include "platform/display/output/window_texture.h"
#include "platform/display/window/monitor_cover.h"
#include "platform/runtime/result.h"
#include "platform/x11/window_errors.h"

namespace display {

class Screen {
public:
    // Takes the screen with the window `windowId` for frames of `width` x `height`.
    static rt::Result<std::unique_ptr<Screen>> Open(std::uint32_t windowId, int width, int height);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Shows `frame`: only the rectangles `changed` of it, or the whole frame when there is no list.
    rt::Status Present(SDL_Surface& frame, const std::vector<SDL_Rect>* changed);
    // Whether another program destroyed the window, after which every present fails.
    bool WindowDestroyed() const { return x11::WindowErrorWatch::IsLost(windowId_); }

private:
    Screen(std::uint32_t windowId, int width, int height, int refreshHertz, bool fullScreenByWindowManager);
    void TakeTheKeyboardBackIfLost(SDL_Window& window);
    static int WatchExposes(void* screen, SDL_Event* event);
    // The surface that frames are copied to, copying to it and sending its updated rectangles to
    // the display; a copy or a send that fails gives DDERR_SURFACELOST.
    SDL_Surface* Target(SDL_Window& window);
    rt::Status Send(SDL_Window& window);
    bool LayOutAgainIfTargetChanged(SDL_Surface& target);
    rt::Status CopyToTarget(SDL_Surface& frame, SDL_Surface& target, const SDL_Rect& part);

    std::uint32_t windowId_;
    int width_;
    int height_;
    bool fullScreenByWindowManager_;      // otherwise the window covers the screen by itself
    FramePacer::Clock::duration period_;  // of the display's refresh
    FramePacer pacer_;
    std::optional<MonitorCover> cover_;          // asks again where the window does not cover the monitor
    std::unique_ptr<WindowTexture> texture_;     // where SDL gives an X11 window no surface
    std::unique_ptr<WaylandPresenter> wayland_;  // a native Wayland window
    SDL_Surface* target_ = nullptr;              // the window's surface that the layout below was made for
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    std::uint32_t targetFormat_ = 0;
    SDL_Rect placement_{};
    bool exposed_ = false;               // the window's picture must be sent whole
    bool asItIs_ = false;                // the target has the frame's size and format
    std::optional<FrameScaler> scaler_;  // otherwise, for the target's common pixel sizes
    std::vector<SDL_Rect> updated_;      // rectangles of the target to send to the display
};

}  // namespace display
