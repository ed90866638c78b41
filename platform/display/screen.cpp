/*
 * Holds one SDL window in full screen and shows frames of a fixed size on it, placed and scaled to
 * fit. Open does the steps that can fail before it makes a Screen. Present then finds the window
 * by its id, has FollowTarget renew the layout if the window's surface changed, copies the frame,
 * updates the window and lets the pacer run. FollowTarget must come before CopyToTarget, which
 * relies on the placement and scaler it leaves behind.
 */
#include "platform/display/screen.h"

#include "platform/display/directdraw_types.h"
#include "platform/display/letterbox.h"

namespace display {

rt::Status Screen::Open(std::uint32_t windowId, int width, int height, std::unique_ptr<Screen>& screen,
                        std::string& reason) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) {
        reason = "the window is gone";
        return DDERR_INVALIDPARAMS;
    }
    SDL_DisplayMode desktop{};
    // The desktop keeps its own resolution; `width` and `height` only give the size of the frames.
    // On a 1024 x 768 desktop a 640 x 480 frame is enlarged 1.6 times.
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 ||
        SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &desktop) != 0) {
        reason = SDL_GetError();
        return DDERR_UNSUPPORTEDMODE;
    }
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);  // the window that holds the screen takes the keyboard
    // Asked for now, so that a window without a usable surface fails here and not at the first
    // frame.
    if (SDL_GetWindowSurface(window) == nullptr) {
        reason = SDL_GetError();
        SDL_SetWindowFullscreen(window, 0);
        return DDERR_UNSUPPORTEDMODE;
    }
    screen.reset(new Screen(windowId, width, height, desktop.refresh_rate));
    return DD_OK;
}

Screen::Screen(std::uint32_t windowId, int width, int height, int refreshHertz)
    : windowId_(windowId), width_(width), height_(height), pacer_(FramePacer::PeriodOf(refreshHertz)) {}

Screen::~Screen() {
    // The window may be gone before the screen; then there is nothing to undo.
    if (SDL_Window* window = SDL_GetWindowFromID(windowId_)) {
        SDL_SetWindowFullscreen(window, 0);
        SDL_HideWindow(window);
    }
}

rt::Status Screen::Present(SDL_Surface& frame) {
    SDL_Window* window = SDL_GetWindowFromID(windowId_);
    SDL_Surface* target = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (target == nullptr) return DDERR_SURFACELOST;
    const bool fresh = FollowTarget(*target);
    if (!CopyToTarget(frame, *target)) return DDERR_SURFACELOST;
    // After a new layout the bars are painted too; otherwise only the frame's rectangle changes.
    const int updated = fresh ? SDL_UpdateWindowSurface(window) : SDL_UpdateWindowSurfaceRects(window, &placement_, 1);
    if (updated != 0) return DDERR_SURFACELOST;
    pacer_.AfterPresent();
    return DD_OK;
}

// Lays the frame out anew when the window's surface changed; tells whether it did.
bool Screen::FollowTarget(SDL_Surface& target) {
    // The address alone is not enough: a new surface can be made where a freed one was.
    if (&target == target_ && target.w == targetWidth_ && target.h == targetHeight_ &&
        target.format->format == targetFormat_) {
        return false;
    }
    target_ = &target;
    targetWidth_ = target.w;
    targetHeight_ = target.h;
    targetFormat_ = target.format->format;
    placement_ = LetterboxRect(width_, height_, target.w, target.h);
    // Copies touch only the placement, so the bars get their black here.
    SDL_FillRect(&target, nullptr, SDL_MapRGB(target.format, 0, 0, 0));
    asItIs_ = placement_.w == width_ && placement_.h == height_ && targetFormat_ == SDL_PIXELFORMAT_RGB565;
    scaler_.reset();
    if (!asItIs_ && FrameScaler::Supports(*target.format)) scaler_.emplace(width_, height_, placement_, *target.format);
    return true;
}

bool Screen::CopyToTarget(SDL_Surface& frame, SDL_Surface& target) {
    // A copy, because SDL writes the clipped rectangle back into the one it is given.
    SDL_Rect placement = placement_;
    if (asItIs_) return SDL_BlitSurface(&frame, nullptr, &target, &placement) == 0;
    if (scaler_) {
        scaler_->Copy(frame, target);
        return true;
    }
    return SDL_BlitScaled(&frame, nullptr, &target, &placement) == 0;  // unusual pixel sizes: slow but right
}

}  // namespace display
