#include "platform/display/sdl_surface.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/status.h"

namespace display {
namespace {

bool IsWholeSurface(const RECT& rect) { return rect == RECT{}; }

// `rect` limited to 0..width x 0..height, in 64 bits so that far-away rectangles cannot overflow.
SDL_Rect Clip(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, int width, int height) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, width);
    bottom = std::min<std::int64_t>(bottom, height);
    if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(bottom - top)};
}

}  // namespace

SdlSurface::SdlSurface(SurfacePtr pixels) : pixels_(std::move(pixels)) {}

SdlSurface::SdlSurface(SurfacePtr pixels, std::shared_ptr<Screen> screen, std::shared_ptr<SdlSurface> backBuffer)
    : pixels_(std::move(pixels)), screen_(std::move(screen)), backBuffer_(std::move(backBuffer)) {}

std::shared_ptr<DirectDrawSurface7> SdlSurface::GetAttachedSurface(DDSCAPS2& caps) {
    const bool found = backBuffer_ && (caps.lCaps & DDSCAPS_BACKBUFFER) != 0;
    rt::Require(found, DDERR_NOTFOUND, "DirectDrawSurface7.GetAttachedSurface");
    return backBuffer_;
}

std::int32_t SdlSurface::BltColorFill(RECT& destRect, std::int32_t fillValue) {
    SDL_Surface& pixels = *pixels_;
    if (!IsWholeSurface(destRect) && IsRectEmpty(destRect)) return DDERR_INVALIDRECT;
    const SDL_Rect area = IsWholeSurface(destRect)
                              ? SDL_Rect{0, 0, pixels.w, pixels.h}
                              : Clip(destRect.left, destRect.top, destRect.right, destRect.bottom, pixels.w, pixels.h);
    if (area.w == 0) return DD_OK;
    return SDL_FillRect(&pixels, &area, static_cast<Uint32>(fillValue)) == 0 ? DD_OK : DDERR_INVALIDPARAMS;
}

std::int32_t SdlSurface::BltFast(std::int32_t x, std::int32_t y, const std::shared_ptr<DirectDrawSurface7>& source,
                                 RECT& srcRect, std::int32_t flags) {
    const auto* from = dynamic_cast<const SdlSurface*>(source.get());
    rt::Require(from != nullptr, DDERR_INVALIDPARAMS, "DirectDrawSurface7.BltFast: no source surface");
    if ((flags & ~(DDBLTFAST_WAIT | DDBLTFAST_NOCOLORKEY)) != 0) return DDERR_INVALIDPARAMS;  // no colour keys here
    if (!IsWholeSurface(srcRect) && IsRectEmpty(srcRect)) return DDERR_INVALIDRECT;

    SDL_Surface& sourcePixels = *from->pixels_;
    const SDL_Rect part = IsWholeSurface(srcRect) ? SDL_Rect{0, 0, sourcePixels.w, sourcePixels.h}
                                                  : Clip(srcRect.left, srcRect.top, srcRect.right, srcRect.bottom,
                                                         sourcePixels.w, sourcePixels.h);
    // Where the part lands, clipped to this surface, and the piece of the part that lands there.
    const SDL_Rect landed = Clip(x, y, std::int64_t{x} + part.w, std::int64_t{y} + part.h, pixels_->w, pixels_->h);
    if (landed.w == 0 || part.w == 0) return DD_OK;
    SDL_Rect piece{part.x + static_cast<int>(landed.x - std::int64_t{x}),
                   part.y + static_cast<int>(landed.y - std::int64_t{y}), landed.w, landed.h};
    SDL_Rect destination = landed;
    return SDL_BlitSurface(&sourcePixels, &piece, pixels_.get(), &destination) == 0 ? DD_OK : DDERR_INVALIDPARAMS;
}

void SdlSurface::Flip(const std::shared_ptr<DirectDrawSurface7>& targetOverride, std::int32_t /*flags*/) {
    const bool flippable = screen_ && backBuffer_ && (!targetOverride || targetOverride == backBuffer_);
    rt::Require(flippable, DDERR_NOTFLIPPABLE, "DirectDrawSurface7.Flip");
    std::swap(pixels_, backBuffer_->pixels_);
    // Presents always wait for the display: the frame loop relies on that for its pace.
    const rt::Status shown = screen_->Present(*pixels_);
    rt::CheckStatus(shown, screen_->WindowDestroyed() ? "DirectDrawSurface7.Flip: the screen is lost: another program destroyed the window"
                                                      : "DirectDrawSurface7.Flip: the screen is lost");
}

std::uint16_t SdlSurface::PixelAt(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(pixels_->pixels) + y * pixels_->pitch;
    return reinterpret_cast<const std::uint16_t*>(row)[x];
}

}  // namespace display
