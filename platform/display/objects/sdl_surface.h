#pragma once
// A surface of the display object: a picture loaded from a file, or a frame of the screen's flip
// chain (the primary surface, with the back buffer attached, or the back buffer). The surface
// checks what a call asks, clips it and gives its status; the chain draws and presents. Pictures
// never change: fills and copies on to them are refused with DDERR_UNSUPPORTED.

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/display/directdraw/directx7.h"
#include "platform/display/frames/flip_chain.h"

namespace display {

class SdlSurface final : public DirectDrawSurface7 {
public:
    explicit SdlSurface(std::shared_ptr<const SDL_Surface> picture);
    SdlSurface(std::shared_ptr<FlipChain> chain, FlipChain::Frame frame, std::shared_ptr<SdlSurface> backBuffer);

    // The primary surface of `chain`, with its back buffer attached.
    static std::shared_ptr<SdlSurface> PrimaryOf(std::shared_ptr<FlipChain> chain);

    std::shared_ptr<DirectDrawSurface7> GetAttachedSurface(DDSCAPS2& caps) override;
    std::int32_t BltColorFill(RECT& destRect, std::int32_t fillValue) override;
    std::int32_t BltFast(std::int32_t x, std::int32_t y, const std::shared_ptr<DirectDrawSurface7>& source,
                         RECT& srcRect, std::int32_t flags) override;
    void Flip(const std::shared_ptr<DirectDrawSurface7>& targetOverride, std::int32_t flags) override;

private:
    int Width() const { return chain_ ? chain_->Width() : picture_->w; }
    int Height() const { return chain_ ? chain_->Height() : picture_->h; }

    std::shared_ptr<const SDL_Surface> picture_;  // a picture's, or else:
    std::shared_ptr<FlipChain> chain_;
    FlipChain::Frame frame_ = FlipChain::Frame::Back;
    std::shared_ptr<SdlSurface> backBuffer_;  // the primary's
};

}  // namespace display
