#pragma once
// A surface of the display object: an RGB565 picture in memory. The primary surface also holds
// the screen and its attached back buffer; flipping swaps the two pictures and shows the one
// that was drawn.
//
// A surface that was filled whole keeps its picture as the record of its fills and copies and
// draws its pixels only when they are asked for. At a flip, the two frames' records give the
// few rectangles where they differ: only those are rendered into the shown picture and sent to the
// screen. Whenever a record cannot say (the first frame, a surface drawn without a whole fill
// first, pixels changed through WritablePixels), the whole frame is shown.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/directx7.h"
#include "platform/display/frame_record.h"
#include "platform/display/screen.h"
#include "platform/display/surface_ptr.h"

namespace display {

class SdlSurface final : public DirectDrawSurface7 {
public:
    explicit SdlSurface(SurfacePtr pixels);
    // A primary surface showing its frames on `screen`, with `backBuffer` attached.
    SdlSurface(SurfacePtr pixels, std::shared_ptr<Screen> screen, std::shared_ptr<SdlSurface> backBuffer);

    std::shared_ptr<DirectDrawSurface7> GetAttachedSurface(DDSCAPS2& caps) override;
    std::int32_t BltColorFill(RECT& destRect, std::int32_t fillValue) override;
    std::int32_t BltFast(std::int32_t x, std::int32_t y, const std::shared_ptr<DirectDrawSurface7>& source,
                         RECT& srcRect, std::int32_t flags) override;
    void Flip(const std::shared_ptr<DirectDrawSurface7>& targetOverride, std::int32_t flags) override;

    // The picture, for the layer's own use and for tests.
    const SDL_Surface& Pixels() const;
    std::uint16_t PixelAt(int x, int y) const;
    // The picture to change directly; call it again before each change.
    SDL_Surface& WritablePixels();

private:
    int Width() const { return pixels_->w; }
    int Height() const { return pixels_->h; }
    // Draws the recorded picture into the pixels if they lag behind it.
    void BringPixelsUpToDate() const;
    // The pixels, this surface's own (shared ones are copied first), to draw on.
    SDL_Surface& OwnPixels() const;
    // The picture's content changed.
    void Changed();
    // Adds an operation to the record, or carries it out on the pixels when there is no record.
    void Draw(DrawOperation operation);
    void SwapPictures(SdlSurface& other);

    // The pixels, shared with the records of copies made from them until either changes.
    mutable std::shared_ptr<SDL_Surface> pixels_;
    FrameRecord record_;                  // empty: the pixels alone hold the picture
    mutable bool pixelsCurrent_ = true;   // the pixels show the picture
    std::uint64_t stamp_;                 // names the picture's content
    std::shared_ptr<Screen> screen_;
    std::shared_ptr<SdlSurface> backBuffer_;
    std::vector<SDL_Rect> damage_;        // the primary's scratch for a flip's damaged rectangles
};

}  // namespace display
