/*
 * Implements one surface class for two kinds of surface: a loaded picture, which can only be
 * copied from, and a frame of a flip chain, which can also be drawn on. The drawing calls check
 * their arguments, clip the rectangles and pass the work to the chain, which the primary surface
 * and its back buffer share. Problems with a rectangle, the flags or the kind of surface come back
 * as return codes, while a missing source or a failed flip goes through the runtime's checks.
 */
#include "platform/display/objects/sdl_surface.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/status.h"

namespace display {
namespace {

bool IsWholeSurface(const RECT& rect) { return rect == RECT{}; }

// `rect` limited to 0..width x 0..height, in 64 bits so that far-away rectangles cannot overflow.
SDL_Rect Clip(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, int width, int height) {
    // Limits each edge by itself, then tests for emptiness, so a rectangle wholly outside gives
    // zero width and height. Narrowing to int is sound by then, as every edge lies within the
    // surface.
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, width);
    bottom = std::min<std::int64_t>(bottom, height);
    if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(bottom - top)};
}

}  // namespace

SdlSurface::SdlSurface(std::shared_ptr<const SDL_Surface> picture) : picture_(std::move(picture)) {}

// For a frame of a chain; picture_ stays empty, and drawing tells the two kinds apart by chain_.
SdlSurface::SdlSurface(std::shared_ptr<FlipChain> chain, FlipChain::Frame frame, std::shared_ptr<SdlSurface> backBuffer)
    : chain_(std::move(chain)), frame_(frame), backBuffer_(std::move(backBuffer)) {}

std::shared_ptr<SdlSurface> SdlSurface::PrimaryOf(std::shared_ptr<FlipChain> chain) {
    // The back buffer gets a copy of the chain pointer before the primary takes the original by
    // move, so this order matters. The primary owns the back buffer, which does not point back.
    auto backBuffer = std::make_shared<SdlSurface>(chain, FlipChain::Frame::Back, nullptr);
    return std::make_shared<SdlSurface>(std::move(chain), FlipChain::Frame::Shown, std::move(backBuffer));
}

std::shared_ptr<DirectDrawSurface7> SdlSurface::GetAttachedSurface(DDSCAPS2& caps) {
    const bool found = backBuffer_ && (caps.lCaps & DDSCAPS_BACKBUFFER) != 0;
    rt::Require(found, DDERR_NOTFOUND, "DirectDrawSurface7.GetAttachedSurface");
    return backBuffer_;
}

std::int32_t SdlSurface::BltColorFill(RECT& destRect, std::int32_t fillValue) {
    if (!chain_) return DDERR_UNSUPPORTED;
    const auto value = static_cast<std::uint32_t>(fillValue);
    // Has to come before the test for an empty rectangle, since the all-zero one that means the
    // whole surface is itself empty.
    if (IsWholeSurface(destRect)) {
        chain_->FillWhole(frame_, value);
        return DD_OK;
    }
    if (IsRectEmpty(destRect)) return DDERR_INVALIDRECT;
    const SDL_Rect area = Clip(destRect.left, destRect.top, destRect.right, destRect.bottom, Width(), Height());
    // A proper rectangle that lies wholly outside draws nothing and still succeeds.
    if (area.w > 0) chain_->Fill(frame_, area, value);
    return DD_OK;
}

std::int32_t SdlSurface::BltFast(std::int32_t x, std::int32_t y, const std::shared_ptr<DirectDrawSurface7>& source,
                                 RECT& srcRect, std::int32_t flags) {
    const auto* from = dynamic_cast<const SdlSurface*>(source.get());
    rt::Require(from != nullptr, DDERR_INVALIDPARAMS, "DirectDrawSurface7.BltFast: no source surface");
    if ((flags & ~(DDBLTFAST_WAIT | DDBLTFAST_NOCOLORKEY)) != 0) return DDERR_INVALIDPARAMS;  // no colour keys here
    if (!IsWholeSurface(srcRect) && IsRectEmpty(srcRect)) return DDERR_INVALIDRECT;
    if (!chain_) return DDERR_UNSUPPORTED;

    const int sourceWidth = from->Width(), sourceHeight = from->Height();
    // The part is cut to the source first, so that no pixel outside it is ever read.
    const SDL_Rect part = IsWholeSurface(srcRect) ? SDL_Rect{0, 0, sourceWidth, sourceHeight}
                                                  : Clip(srcRect.left, srcRect.top, srcRect.right, srcRect.bottom,
                                                         sourceWidth, sourceHeight);
    // Where the part lands, clipped to this surface, and the piece of the part that lands there.
    const SDL_Rect landed = Clip(x, y, std::int64_t{x} + part.w, std::int64_t{y} + part.h, Width(), Height());
    // Must come before the offsets below: with x at INT_MIN nothing lands, and 0 - x would not fit
    // in an int.
    if (landed.w == 0 || part.w == 0) return DD_OK;
    // Skips what was cut off at the left and top: a whole 8 x 8 picture at x -3 lands at 0 with
    // width 5, and its column 0 - (-3) = 3 comes first.
    const int sourceX = part.x + static_cast<int>(landed.x - std::int64_t{x});
    const int sourceY = part.y + static_cast<int>(landed.y - std::int64_t{y});
    // A frame's pixels change from one drawing call to the next, unlike a picture's, so it is
    // named by chain and frame instead of being handed over as a picture.
    if (from->chain_) {
        chain_->CopyFrame(frame_, landed, *from->chain_, from->frame_, sourceX, sourceY);
    } else {
        chain_->Copy(frame_, landed, from->picture_, sourceX, sourceY);
    }
    return DD_OK;
}

void SdlSurface::Flip(const std::shared_ptr<DirectDrawSurface7>& targetOverride, std::int32_t /*flags*/) {
    // Only the primary has a back buffer, so a flip on the back buffer or on a picture is refused.
    // A null override stands for that one back buffer.
    const bool flippable = backBuffer_ && (!targetOverride || targetOverride == backBuffer_);
    rt::Require(flippable, DDERR_NOTFLIPPABLE, "DirectDrawSurface7.Flip");
    // The flip comes first: it may be the flip itself that learns of the window's loss, from the
    // X server's answer to the present, and the report then names that cause.
    const rt::Status flipped = chain_->Flip();
    rt::CheckStatus(flipped, chain_->WindowDestroyed()
                                 ? "DirectDrawSurface7.Flip: the screen is lost: another program destroyed the window"
                                 : "DirectDrawSurface7.Flip: the screen is lost");
}

}  // namespace display
