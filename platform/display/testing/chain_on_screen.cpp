/*
 * Puts a flip chain on a real FormWindow and hands tests its front and back surfaces, the window's
 * own surface and pictures loaded from files.
 */
#include "platform/display/testing/chain_on_screen.h"

#include <stdexcept>

#include "platform/display/objects/sdl_surface.h"
#include "platform/display/pictures/picture_file.h"

namespace display::testing {

// The window comes first because opening the screen needs its id, and Primary needs the chain.
// Members are initialised in their declaration order, so keep that order in the class.
ChainOnScreen::ChainOnScreen()
    : window_(FormSettings{"Form1", 3945, 1830, 7320, 5550, false}),
      chain_(std::make_shared<FlipChain>(Screen::Open(WindowId(), 640, 480).Take("Screen::Open"))),
      Primary(SdlSurface::PrimaryOf(chain_)) {
    DDSCAPS2 caps{};
    caps.lCaps = DDSCAPS_BACKBUFFER;
    BackBuffer = Primary->GetAttachedSurface(caps);
}

SDL_Surface& ChainOnScreen::WindowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(WindowId()));
    if (surface == nullptr) throw std::runtime_error(SDL_GetError());
    return *surface;
}

std::shared_ptr<DirectDrawSurface7> ChainOnScreen::Picture(const std::string& file) {
    std::shared_ptr<const SDL_Surface> picture = LoadPicture(file).Take("LoadPicture");
    return std::make_shared<SdlSurface>(std::move(picture));
}

}  // namespace display::testing
