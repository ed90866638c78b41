/*
 * Sets up the display in a fixed order and makes the surfaces. SetCooperativeLevel records the
 * window and whether it has the screen to itself, SetDisplayMode needs that to open the screen,
 * and CreateSurface needs the screen to build the flip chain. CreateSurfaceFromFile depends on
 * none of these steps, since a picture needs no screen.
 */
#include "platform/display/objects/sdl_directdraw7.h"

#include <SDL.h>

#include "platform/display/objects/sdl_surface.h"
#include "platform/display/pictures/picture_file.h"
#include "platform/runtime/status.h"

namespace display {
namespace {

// True only if all the wanted bits are set, not just some of them.
bool Has(std::int32_t flags, std::int32_t wanted) { return (flags & wanted) == wanted; }

}  // namespace

void SdlDirectDraw7::SetCooperativeLevel(std::int32_t hWnd, std::int32_t flags) {
    const bool isWindow = SDL_GetWindowFromID(static_cast<std::uint32_t>(hWnd)) != nullptr;
    const bool fullScreen = Has(flags, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
    // Full screen and exclusive go together: both or neither is accepted, one alone is refused.
    const bool valid = isWindow && (fullScreen || (flags & (DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE)) == 0);
    rt::Require(valid, DDERR_INVALIDPARAMS, "DirectDraw7.SetCooperativeLevel");
    windowId_ = static_cast<std::uint32_t>(hWnd);
    exclusive_ = fullScreen;
}

void SdlDirectDraw7::SetDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                                    std::int32_t refreshRate, std::int32_t /*flags*/) {
    rt::Require(exclusive_, DDERR_NOEXCLUSIVEMODE, "DirectDraw7.SetDisplayMode");
    const bool supported = width > 0 && height > 0 && bitsPerPixel == 16 && refreshRate >= 0;
    rt::Require(supported, DDERR_INVALIDMODE, "DirectDraw7.SetDisplayMode: only 16 bits per pixel");
    // Lets go of the old screen before a new one is opened on the same window. If the opening
    // fails, screen_ stays empty and CreateSurface refuses.
    screen_.reset();
    screen_ = Screen::Open(windowId_, width, height).Take("DirectDraw7.SetDisplayMode");
}

std::shared_ptr<DirectDrawSurface7> SdlDirectDraw7::CreateSurface(DDSURFACEDESC2& desc) {
    // The caps count only when lFlags marks them as filled in; otherwise they are taken as 0,
    // which the next check refuses.
    const std::int32_t caps = Has(desc.lFlags, DDSD_CAPS) ? desc.ddsCaps.lCaps : 0;
    rt::Require(Has(caps, DDSCAPS_PRIMARYSURFACE), DDERR_INVALIDCAPS,
                "DirectDraw7.CreateSurface: only the primary surface can be made; pictures come from files");
    rt::Require(screen_ != nullptr, DDERR_NOEXCLUSIVEMODE, "DirectDraw7.CreateSurface: no display mode set");
    // The back buffer count, too, is read only when its flag is set, and it must be exactly 1.
    const bool flipChain = Has(caps, DDSCAPS_FLIP | DDSCAPS_COMPLEX) && Has(desc.lFlags, DDSD_BACKBUFFERCOUNT) &&
                           desc.lBackBufferCount == 1;
    rt::Require(flipChain, DDERR_INVALIDCAPS,
                "DirectDraw7.CreateSurface: the primary surface needs a flip chain with one back buffer");
    return SdlSurface::PrimaryOf(std::make_shared<FlipChain>(screen_));
}

std::shared_ptr<DirectDrawSurface7> SdlDirectDraw7::CreateSurfaceFromFile(const std::string& file,
                                                                          DDSURFACEDESC2& desc) {
    // The surface always takes the picture's own size: pictures are not stretched on loading.
    const bool ownSize = (desc.lFlags & (DDSD_WIDTH | DDSD_HEIGHT)) == 0;
    // Giving just a width or just a height is refused as well.
    rt::Require(ownSize, DDERR_INVALIDPARAMS,
                "DirectDraw7.CreateSurfaceFromFile: " + file + ": a size cannot be given");
    std::shared_ptr<const SDL_Surface> picture = LoadPicture(file).Take("DirectDraw7.CreateSurfaceFromFile");
    return std::make_shared<SdlSurface>(std::move(picture));
}

}  // namespace display
