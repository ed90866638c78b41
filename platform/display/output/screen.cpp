#include "platform/display/output/screen.h"

#include <string>
#include <utility>

#include "platform/display/directdraw/directdraw_types.h"
#include "platform/display/output/rgb565_pixels.h"
#include "platform/display/output/wayland_presenter.h"
#include "platform/display/window/sdl_video.h"
#include "platform/runtime/end_signals.h"
#include "platform/runtime/program.h"
#include "platform/x11/full_screen.h"

namespace display {

rt::Result<std::unique_ptr<Screen>> Screen::Open(std::uint32_t windowId, int width, int height) {
    using Opened = rt::Result<std::unique_ptr<Screen>>;
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) return Opened::Failure(DDERR_INVALIDPARAMS, "the window is gone");
    if (const auto depth = x11::X11WindowDepth(window); depth && *depth < 15) {
        return Opened::Failure(DDERR_UNSUPPORTEDMODE,
                               "the screen has " + std::to_string(*depth) + " bits per pixel; 15 or more are needed");
    }
    // On Wayland the presenter of our own gives the window its pixels. Where SDL has no surface
    // for an X11 window (a 30-bit screen), a renderer presents; it is made before the window
    // shows: SDL may make the window anew for it.
    SDL_ClearError();
    std::unique_ptr<WindowTexture> texture;
    std::unique_ptr<WaylandPresenter> wayland;
    if (OnWayland()) {
        auto opened = WaylandPresenter::Open(window, width, height);
        if (opened.Failed()) return Opened::Failure(opened.status, opened.reason);
        wayland = std::move(opened.value);
    } else if (SDL_GetWindowSurface(window) == nullptr) {
        const std::string noSurface = SdlError("a surface for the window");
        auto opened = WindowTexture::Open(window);
        if (opened.Failed()) {
            return Opened::Failure(opened.status, "no surface for the window (" + noSurface +
                                                      ") and no renderer either (" + opened.reason + ")");
        }
        texture = std::move(opened.value);
        x11::WindowErrorWatch::FollowRemade(windowId);
    }
    SDL_ClearError();
    // The window takes the primary monitor; it is moved there first, so that the window manager
    // makes it full screen there.
    const x11::FullScreenPlace place = x11::FullScreenPlaceOf(window);
    SDL_SetWindowPosition(window, place.monitor.x, place.monitor.y);
    SDL_SetWindowSize(window, place.monitor.w, place.monitor.h);
    if (!place.byWindowManager) x11::KeepFromTheWindowManager(window);
    SDL_DisplayMode desktop{};
    if ((place.byWindowManager && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) ||
        SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &desktop) != 0) {
        return Opened::Failure(DDERR_UNSUPPORTEDMODE, SdlError("the window full screen"));
    }
    SDL_ShowWindow(window);
    // The window that holds the screen takes the keyboard. A Wayland compositor gives it to a new
    // full-screen window itself; asking there leaves an activation pending that can outlive the
    // window when the start fails, which has brought compositors down.
    if (!OnWayland()) SDL_RaiseWindow(window);
    if (!place.byWindowManager) x11::TakeKeyboardFocus(window);
    auto screen =
        std::unique_ptr<Screen>(new Screen(windowId, width, height, desktop.refresh_rate, place.byWindowManager));
    screen->texture_ = std::move(texture);
    screen->wayland_ = std::move(wayland);
    screen->cover_.emplace(windowId);
    if (!screen->wayland_ && screen->Target(*window) == nullptr) {
        Opened failure = Opened::Failure(DDERR_UNSUPPORTEDMODE, SdlError("a surface for the full-screen window"));
        SDL_SetWindowFullscreen(window, 0);
        return failure;
    }
    return {std::move(screen), DD_OK, {}};
}

Screen::Screen(std::uint32_t windowId, int width, int height, int refreshHertz, bool fullScreenByWindowManager)
    : windowId_(windowId),
      width_(width),
      height_(height),
      fullScreenByWindowManager_(fullScreenByWindowManager),
      period_(FramePacer::PeriodOf(refreshHertz)),
      pacer_(period_) {
    SDL_AddEventWatch(WatchExposes, this);
}

int Screen::WatchExposes(void* screen, SDL_Event* event) {
    auto& self = *static_cast<Screen*>(screen);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_EXPOSED &&
        event->window.windowID == self.windowId_) {
        self.exposed_ = true;
    }
    return 0;
}

Screen::~Screen() {
    SDL_DelEventWatch(WatchExposes, this);
    wayland_.reset();               // its buffers go before the window they were attached to
    if (WindowDestroyed()) return;  // nothing to give back, and SDL would wait for its unmapping
    if (SDL_Window* window = SDL_GetWindowFromID(windowId_)) {
        SDL_SetWindowFullscreen(window, 0);
        SDL_HideWindow(window);
    }
}

rt::Status Screen::Present(SDL_Surface& frame, const std::vector<SDL_Rect>* changed) {
    cover_->CheckAfterEvents();
    if (wayland_) {
        if (!wayland_->Present(frame, changed, std::exchange(exposed_, false), period_)) {
            // A lost compositor is a lost display, whose line the program ends with.
            if (const auto lost = WaylandConnectionLoss(SDL_GetWindowFromID(windowId_))) rt::EndOnFatalError(*lost);
            return DDERR_SURFACELOST;
        }
        rt::FrameLoopRuns();
        pacer_.AfterPresent();
        return DD_OK;
    }
    SDL_Window* window = SDL_GetWindowFromID(windowId_);
    SDL_Surface* target = window != nullptr ? Target(*window) : nullptr;
    if (target == nullptr || WindowDestroyed()) return DDERR_SURFACELOST;
    // After a new layout, or when the window system lost the window's picture, everything is
    // painted, the black bars too. SDL's general scaling path takes only whole frames.
    const bool exposed = std::exchange(exposed_, false);
    if (exposed) TakeTheKeyboardBackIfLost(*window);
    const bool fresh = LayOutAgainIfTargetChanged(*target) || exposed;
    updated_.clear();
    if (fresh || changed == nullptr || (!asItIs_ && !scaler_)) {
        if (const rt::Status copied = CopyToTarget(frame, *target, SDL_Rect{0, 0, width_, height_}); rt::Failed(copied))
            return copied;
        if (fresh) updated_.assign(1, SDL_Rect{0, 0, target->w, target->h});
    } else {
        for (const SDL_Rect& change : *changed) {
            if (const rt::Status copied = CopyToTarget(frame, *target, change); rt::Failed(copied)) return copied;
        }
    }
    // Sent even when nothing changed: every present waits for the window system.
    if (const rt::Status sent = Send(*window); rt::Failed(sent)) return sent;
    rt::FrameLoopRuns();
    pacer_.AfterPresent();
    return DD_OK;
}

SDL_Surface* Screen::Target(SDL_Window& window) {
    return texture_ ? texture_->Surface() : SDL_GetWindowSurface(&window);
}

rt::Status Screen::Send(SDL_Window& window) {
    const int count = static_cast<int>(updated_.size());
    const bool sent = texture_ ? texture_->Send(updated_.data(), count)
                               : SDL_UpdateWindowSurfaceRects(&window, updated_.data(), count) == 0;
    return sent ? DD_OK : DDERR_SURFACELOST;
}

// A window that covered the screen's window and took the keyboard is gone (another snowman that
// ended, say): the window manager may have given the keyboard to nobody, and only the user's click
// would bring it back. The window that shows again asks for it.
void Screen::TakeTheKeyboardBackIfLost(SDL_Window& window) {
    if (SDL_GetKeyboardFocus() == &window || OnWayland()) return;
    SDL_RaiseWindow(&window);
    if (!fullScreenByWindowManager_) x11::TakeKeyboardFocus(&window);
}

// Lays the frame out anew when the window's surface changed; tells whether it did.
bool Screen::LayOutAgainIfTargetChanged(SDL_Surface& target) {
    if (&target == target_ && target.w == targetWidth_ && target.h == targetHeight_ &&
        target.format->format == targetFormat_) {
        return false;
    }
    target_ = &target;
    targetWidth_ = target.w;
    targetHeight_ = target.h;
    targetFormat_ = target.format->format;
    placement_ = LetterboxRect(width_, height_, target.w, target.h);
    SDL_FillRect(&target, nullptr, SDL_MapRGB(target.format, 0, 0, 0));
    asItIs_ = placement_.w == width_ && placement_.h == height_ && targetFormat_ == SDL_PIXELFORMAT_RGB565;
    scaler_.reset();
    if (!asItIs_ && FrameScaler::Supports(*target.format)) scaler_.emplace(width_, height_, placement_, *target.format);
    return true;
}

// Copies `part` of the frame to where it shows on the target and notes that rectangle.
rt::Status Screen::CopyToTarget(SDL_Surface& frame, SDL_Surface& target, const SDL_Rect& part) {
    if (asItIs_) {
        const SDL_Rect destination{placement_.x + part.x, placement_.y + part.y, part.w, part.h};
        updated_.push_back(destination);
        CopyRgb565(frame, part.x, part.y, target, destination);
        return DD_OK;
    }
    if (scaler_) {
        const SDL_Rect landed = scaler_->Copy(frame, target, part);
        if (landed.w > 0 && landed.h > 0) updated_.push_back(landed);
        return DD_OK;
    }
    // Unusual pixel sizes: SDL's slow general path.
    SDL_Rect placement = placement_;
    updated_.push_back(placement_);
    return SDL_BlitScaled(&frame, nullptr, &target, &placement) == 0 ? DD_OK : DDERR_SURFACELOST;
}

}  // namespace display
