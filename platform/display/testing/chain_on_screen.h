#pragma once
// A flip chain of 640 x 480 frames as the display object makes it, on a window of SDL's dummy
// video driver (the test asks for it with SDL_VIDEODRIVER=dummy), whose 1024 x 768 desktop shows
// the frames scaled by 1.6; and the frames' pixels, for the pixel reader (pixels.h).

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/display/directdraw/directx7.h"
#include "platform/display/frames/flip_chain.h"
#include "platform/display/window/form_window.h"

namespace display::testing {

class ChainOnScreen {
    FormWindow window_;
    std::shared_ptr<FlipChain> chain_;

public:
    ChainOnScreen();

    std::shared_ptr<DirectDrawSurface7> Primary;
    std::shared_ptr<DirectDrawSurface7> BackBuffer;

    // The frames' pixels as they are now.
    const SDL_Surface& ShownPixels() { return chain_->Pixels(FlipChain::Frame::Shown); }
    const SDL_Surface& BackBufferPixels() { return chain_->Pixels(FlipChain::Frame::Back); }
    // What the window shows.
    SDL_Surface& WindowSurface();
    std::uint32_t WindowId() const { return static_cast<std::uint32_t>(window_.hWnd()); }

    // The picture in `file`, loaded as the display object loads it.
    static std::shared_ptr<DirectDrawSurface7> Picture(const std::string& file);
};

}  // namespace display::testing
