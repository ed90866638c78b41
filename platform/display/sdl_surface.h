#pragma once
// A surface of the display object: an RGB565 picture in memory. The primary surface also holds
// the screen and its attached back buffer; flipping swaps the two pictures and shows the one
// that was drawn.

#include <cstdint>
#include <memory>

#include "platform/display/directx7.h"
#include "platform/display/screen.h"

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
    SDL_Surface& Pixels() const { return *pixels_; }
    std::uint16_t PixelAt(int x, int y) const;

private:
    SurfacePtr pixels_;
    std::shared_ptr<Screen> screen_;
    std::shared_ptr<SdlSurface> backBuffer_;
};

}  // namespace display
