/*
 * Offers the DirectDraw calls for taking the screen and making surfaces, on top of SDL. The calls
 * depend on their order: SetCooperativeLevel records the window and whether it is held
 * exclusively, SetDisplayMode opens a Screen only with that hold, and CreateSurface makes a
 * primary surface only once there is a Screen. Other surfaces, blank or from a file, need neither.
 * Refusals go through rt::CheckStatus, which raises the status as a run-time error.
 */
#include "platform/display/sdl_directdraw7.h"

#include <SDL.h>

#include "platform/display/picture_file.h"
#include "platform/display/sdl_surface.h"
#include "platform/runtime/status.h"

namespace display {
namespace {

// True only when all the wanted bits are set: one bit out of two is not enough.
bool Has(std::int32_t flags, std::int32_t wanted) { return (flags & wanted) == wanted; }

std::shared_ptr<SdlSurface> NewSurface(int width, int height) {
    SurfacePtr pixels = CreateScreenSurface(width, height);
    rt::CheckStatus(pixels ? DD_OK : DDERR_OUTOFMEMORY, "DirectDraw7.CreateSurface");
    return std::make_shared<SdlSurface>(std::move(pixels));
}

}  // namespace

void SdlDirectDraw7::SetCooperativeLevel(std::int32_t hWnd, std::int32_t flags) {
    const bool isWindow = SDL_GetWindowFromID(static_cast<std::uint32_t>(hWnd)) != nullptr;
    const bool fullScreen = Has(flags, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
    // The two flags go together: both, or neither for a windowed program. One alone is refused,
    // and the fields below then keep their earlier values.
    const bool valid = isWindow && (fullScreen || (flags & (DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE)) == 0);
    rt::CheckStatus(valid ? DD_OK : DDERR_INVALIDPARAMS, "DirectDraw7.SetCooperativeLevel");
    windowId_ = static_cast<std::uint32_t>(hWnd);
    exclusive_ = fullScreen;
}

void SdlDirectDraw7::SetDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                                    std::int32_t refreshRate, std::int32_t /*flags*/) {
    rt::CheckStatus(exclusive_ ? DD_OK : DDERR_NOEXCLUSIVEMODE, "DirectDraw7.SetDisplayMode");
    // The refresh rate is only checked for being negative; frames are paced by the desktop's own
    // rate.
    const bool supported = width > 0 && height > 0 && bitsPerPixel == 16 && refreshRate >= 0;
    rt::CheckStatus(supported ? DD_OK : DDERR_INVALIDMODE, "DirectDraw7.SetDisplayMode: only 16 bits per pixel");
    // Let go before Open: the destructor of an old Screen takes its window out of full screen and
    // hides it, which would undo a new one on the same window.
    screen_.reset();
    std::unique_ptr<Screen> screen;
    std::string reason;
    rt::CheckStatus(Screen::Open(windowId_, width, height, screen, reason), "DirectDraw7.SetDisplayMode: " + reason);
    screen_ = std::move(screen);
}

std::shared_ptr<DirectDrawSurface7> SdlDirectDraw7::CreateSurface(DDSURFACEDESC2& desc) {
    // Caps count only when lFlags announces them; otherwise the request is for a plain surface,
    // which needs a size.
    const std::int32_t caps = Has(desc.lFlags, DDSD_CAPS) ? desc.ddsCaps.lCaps : 0;
    if (Has(caps, DDSCAPS_PRIMARYSURFACE)) {
        rt::CheckStatus(screen_ ? DD_OK : DDERR_NOEXCLUSIVEMODE, "DirectDraw7.CreateSurface: no display mode set");
        const bool flipChain = Has(caps, DDSCAPS_FLIP | DDSCAPS_COMPLEX) && Has(desc.lFlags, DDSD_BACKBUFFERCOUNT) &&
                               desc.lBackBufferCount == 1;
        rt::CheckStatus(flipChain ? DD_OK : DDERR_INVALIDCAPS,
                        "DirectDraw7.CreateSurface: the primary surface needs a flip chain with one back buffer");
        // Both surfaces take the size of the display mode; a size in `desc` is not looked at.
        auto backBuffer = NewSurface(screen_->Width(), screen_->Height());
        SurfacePtr front = CreateScreenSurface(screen_->Width(), screen_->Height());
        rt::CheckStatus(front ? DD_OK : DDERR_OUTOFMEMORY, "DirectDraw7.CreateSurface");
        return std::make_shared<SdlSurface>(std::move(front), screen_, std::move(backBuffer));
    }
    const bool sized = Has(desc.lFlags, DDSD_WIDTH | DDSD_HEIGHT) && desc.lWidth > 0 && desc.lHeight > 0;
    rt::CheckStatus(sized ? DD_OK : DDERR_INVALIDPARAMS, "DirectDraw7.CreateSurface: no size given");
    return NewSurface(desc.lWidth, desc.lHeight);
}

std::shared_ptr<DirectDrawSurface7> SdlDirectDraw7::CreateSurfaceFromFile(const std::string& file,
                                                                         DDSURFACEDESC2& desc) {
    // The surface always takes the picture's own size: pictures are not stretched on loading.
    const bool ownSize = (desc.lFlags & (DDSD_WIDTH | DDSD_HEIGHT)) == 0;
    // Either size flag is enough for a refusal, so Has, which wants both, would not do here.
    rt::CheckStatus(ownSize ? DD_OK : DDERR_INVALIDPARAMS, "DirectDraw7.CreateSurfaceFromFile: " + file +
                                                               ": a size cannot be given");
    LoadedPicture picture = LoadPicture(file);
    // Comes before the surface is moved out: a failed load has none to give.
    rt::CheckStatus(picture.status, "DirectDraw7.CreateSurfaceFromFile: " + picture.reason);
    return std::make_shared<SdlSurface>(std::move(picture.surface));
}

}  // namespace display
