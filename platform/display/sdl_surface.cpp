/*
 * Keeps an RGB565 picture in two forms, a record of fills and copies and the pixels themselves,
 * and shows frames by flipping. A whole fill starts the record; later fills and copies are clipped
 * and pass through one drawing step, which appends them or renders them at once. Reading the
 * pixels first renders a record that is ahead of them. A flip compares the records of both frames
 * when it can and otherwise swaps the pictures. Pixels are shared with recorded copies, so a write
 * first makes sure that no one else holds them.
 */
#include "platform/display/sdl_surface.h"

#include <algorithm>
#include <utility>

#include "platform/display/picture_file.h"
#include "platform/runtime/status.h"

namespace display {
namespace {

// The all-zero rectangle means the whole surface. It is also an empty one, so callers test for it
// before IsRectEmpty.
bool IsWholeSurface(const RECT& rect) { return rect == RECT{}; }

// `rect` limited to 0..width x 0..height, in 64 bits so that far-away rectangles cannot overflow.
SDL_Rect Clip(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, int width, int height) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, width);
    bottom = std::min<std::int64_t>(bottom, height);
    // No overlap gives 0 x 0 instead of a negative size, so callers can test the width alone. For
    // example -3..5 on a width of 640 becomes x 0, w 5.
    if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(bottom - top)};
}

// Names a picture's content: no two contents of any surface get the same stamp.
std::uint64_t NewStamp() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

SdlSurface::SdlSurface(SurfacePtr pixels) : pixels_(std::move(pixels)), stamp_(NewStamp()) {}

SdlSurface::SdlSurface(SurfacePtr pixels, std::shared_ptr<Screen> screen, std::shared_ptr<SdlSurface> backBuffer)
    : pixels_(std::move(pixels)), stamp_(NewStamp()), screen_(std::move(screen)), backBuffer_(std::move(backBuffer)) {}

std::shared_ptr<DirectDrawSurface7> SdlSurface::GetAttachedSurface(DDSCAPS2& caps) {
    const bool found = backBuffer_ && (caps.lCaps & DDSCAPS_BACKBUFFER) != 0;
    rt::Require(found, DDERR_NOTFOUND, "DirectDrawSurface7.GetAttachedSurface");
    return backBuffer_;
}

std::int32_t SdlSurface::BltColorFill(RECT& destRect, std::int32_t fillValue) {
    const auto value = static_cast<std::uint32_t>(fillValue);
    if (IsWholeSurface(destRect)) {
        record_.Start(Width(), Height(), value);
        pixelsCurrent_ = false;
        Changed();
        return DD_OK;
    }
    if (IsRectEmpty(destRect)) return DDERR_INVALIDRECT;
    DrawOperation fill;
    fill.area = Clip(destRect.left, destRect.top, destRect.right, destRect.bottom, Width(), Height());
    fill.fillValue = value;
    if (fill.area.w > 0) Draw(std::move(fill));
    return DD_OK;
}

std::int32_t SdlSurface::BltFast(std::int32_t x, std::int32_t y, const std::shared_ptr<DirectDrawSurface7>& source,
                                 RECT& srcRect, std::int32_t flags) {
    const auto* from = dynamic_cast<const SdlSurface*>(source.get());
    rt::Require(from != nullptr, DDERR_INVALIDPARAMS, "DirectDrawSurface7.BltFast: no source surface");
    if ((flags & ~(DDBLTFAST_WAIT | DDBLTFAST_NOCOLORKEY)) != 0) return DDERR_INVALIDPARAMS;  // no colour keys here
    if (!IsWholeSurface(srcRect) && IsRectEmpty(srcRect)) return DDERR_INVALIDRECT;

    const int sourceWidth = from->Width(), sourceHeight = from->Height();
    const SDL_Rect part = IsWholeSurface(srcRect) ? SDL_Rect{0, 0, sourceWidth, sourceHeight}
                                                  : Clip(srcRect.left, srcRect.top, srcRect.right, srcRect.bottom,
                                                         sourceWidth, sourceHeight);
    // Where the part lands, clipped to this surface, and the piece of the part that lands there.
    const SDL_Rect landed = Clip(x, y, std::int64_t{x} + part.w, std::int64_t{y} + part.h, Width(), Height());
    if (landed.w == 0 || part.w == 0) return DD_OK;
    // The recorded copy shares the source's pixels instead of duplicating them, so they must show
    // its picture before they are shared, also when a surface is copied onto itself.
    from->BringPixelsUpToDate();
    DrawOperation copy;
    copy.area = landed;
    copy.source = from->pixels_;
    copy.sourceStamp = from->stamp_;
    // What was cut off at the left is skipped in the source too: with x = -3 and part.x = 0,
    // landed.x is 0 and reading starts at column 3.
    copy.sourceX = part.x + static_cast<int>(landed.x - std::int64_t{x});
    copy.sourceY = part.y + static_cast<int>(landed.y - std::int64_t{y});
    Draw(std::move(copy));
    return DD_OK;
}

void SdlSurface::Flip(const std::shared_ptr<DirectDrawSurface7>& targetOverride, std::int32_t /*flags*/) {
    const bool flippable = screen_ && backBuffer_ && (!targetOverride || targetOverride == backBuffer_);
    rt::Require(flippable, DDERR_NOTFLIPPABLE, "DirectDrawSurface7.Flip");
    SdlSurface& next = *backBuffer_;
    // With both frames recorded and the shown pixels up to date, only the rectangles where the frames
    // differ are rendered into them; the back buffer then holds the frame shown before, as after
    // a swap, in its record. Otherwise the two pictures are swapped whole.
    const bool damageOnly = !record_.Empty() && pixelsCurrent_ && !next.record_.Empty();
    if (damageOnly) {
        FindDamage(record_, next.record_, damage_);
        // If the next frame's record copies from the shown picture, it shares these pixels; moving
        // to an own copy first keeps that source intact while the rectangles are rendered.
        SDL_Surface& shown = OwnPixels();
        for (const SDL_Rect& damaged : damage_) next.record_.Render(shown, damaged);
        std::swap(record_, next.record_);
        std::swap(stamp_, next.stamp_);
        // Only the records were exchanged, so the back buffer's pixels do not match its new record
        // and are rendered when next asked for.
        next.pixelsCurrent_ = false;
    } else {
        next.BringPixelsUpToDate();
        SwapPictures(next);
    }
    // Presents always wait for the display: the frame loop relies on that for its pace.
    const rt::Status presented = screen_->Present(*pixels_, damageOnly ? &damage_ : nullptr);
    rt::CheckStatus(presented, screen_->WindowDestroyed()
                                   ? "DirectDrawSurface7.Flip: the screen is lost: another program destroyed the window"
                                   : "DirectDrawSurface7.Flip: the screen is lost");
}

const SDL_Surface& SdlSurface::Pixels() const {
    BringPixelsUpToDate();
    return *pixels_;
}

std::uint16_t SdlSurface::PixelAt(int x, int y) const {
    const SDL_Surface& pixels = Pixels();
    const auto* row = static_cast<const std::uint8_t*>(pixels.pixels) + y * pixels.pitch;
    return reinterpret_cast<const std::uint16_t*>(row)[x];
}

SDL_Surface& SdlSurface::WritablePixels() {
    BringPixelsUpToDate();
    // Only after rendering, or the recorded drawing would be lost. Until the next whole fill,
    // flips involving this picture show the whole frame.
    record_.Clear();
    SDL_Surface& pixels = OwnPixels();
    Changed();
    return pixels;
}

void SdlSurface::BringPixelsUpToDate() const {
    if (pixelsCurrent_) return;
    record_.Render(OwnPixels(), SDL_Rect{0, 0, Width(), Height()});
    pixelsCurrent_ = true;
}

SDL_Surface& SdlSurface::OwnPixels() const {
    // Another owner is a recorded copy, which must go on seeing the old content: it keeps the old
    // surface and this object moves to a duplicate.
    if (pixels_.use_count() > 1) {
        SurfacePtr copy = CreateScreenSurface(Width(), Height());
        rt::Require(copy != nullptr, DDERR_OUTOFMEMORY, "DirectDrawSurface7: no memory for a surface");
        SDL_BlitSurface(pixels_.get(), nullptr, copy.get(), nullptr);
        pixels_ = std::move(copy);
    }
    return *pixels_;
}

void SdlSurface::Changed() { stamp_ = NewStamp(); }

void SdlSurface::Draw(DrawOperation operation) {
    // A full record is rendered and dropped; from then on drawing goes straight to the pixels
    // until the next whole fill.
    if (!record_.Empty() && !record_.Full()) {
        record_.Append(std::move(operation));
        pixelsCurrent_ = false;
    } else {
        BringPixelsUpToDate();
        record_.Clear();
        // A copy from this very surface still holds pixels_ here, so OwnPixels moves to a
        // duplicate and source and target stay apart.
        RenderOperation(operation, OwnPixels(), operation.area);
    }
    Changed();
}

// These four describe one picture and must move together. The screen and the attachment stay, so
// the back buffer remains the same object.
void SdlSurface::SwapPictures(SdlSurface& other) {
    std::swap(pixels_, other.pixels_);
    std::swap(record_, other.record_);
    std::swap(pixelsCurrent_, other.pixelsCurrent_);
    std::swap(stamp_, other.stamp_);
}

}  // namespace display
