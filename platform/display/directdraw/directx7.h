#pragma once
// The display objects as the program calls them: the root object, the display object and its
// surfaces. Every platform object is a counted reference; emptying the variable that holds it
// releases it. A call that fails raises a run-time error carrying its result code (through
// rt::Require); BltColorFill and BltFast also give a status value of their own, which callers
// may ignore.
//
// Implements: the default display only, taken by a full-screen window over the desktop's own mode
// and shown scaled with the aspect kept; cooperative levels full screen + exclusive, or normal;
// display modes of 16 bits per pixel (RGB565) in any size, refresh rate and flags ignored; a
// primary surface with a flip chain of exactly one back buffer, the flip always waiting for the
// display; BMP pictures at their own size; colour fills and opaque copies on to the flip chain's
// surfaces, clipped to them; a millisecond tick count from the monotonic clock.
// Lacks: off-screen surfaces other than pictures; drawing on to pictures (refused with the status
// DDERR_UNSUPPORTED); other bit depths and palettes; colour keys (BltFast refuses their flags and
// pictures load opaque); stretching copies (Blt), Lock/Unlock, clippers; surfaces restored after a
// loss (a lost screen fails the flip with DDERR_SURFACELOST); enumerating displays or modes.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/directdraw/directdraw_types.h"
#include "platform/geometry/rect.h"

class DirectDrawSurface7 {
public:
    virtual ~DirectDrawSurface7() = default;

    // The surface attached to this one with the capabilities `caps` (the back buffer of a flip chain).
    virtual std::shared_ptr<DirectDrawSurface7> GetAttachedSurface(DDSCAPS2& caps) = 0;
    // Fills `destRect` (all zero: the whole surface) with the pixel value `fillValue`.
    virtual std::int32_t BltColorFill(RECT& destRect, std::int32_t fillValue) = 0;
    // Copies `srcRect` of `source` (all zero: the whole source) opaquely with its top-left corner at
    // (x, y); the part outside this surface is clipped away.
    virtual std::int32_t BltFast(std::int32_t x, std::int32_t y, const std::shared_ptr<DirectDrawSurface7>& source,
                                 RECT& srcRect, std::int32_t flags) = 0;
    // Shows the back buffer; afterwards the back buffer is the surface to draw the next frame into.
    virtual void Flip(const std::shared_ptr<DirectDrawSurface7>& targetOverride, std::int32_t flags) = 0;
};

class DirectDraw7 {
public:
    virtual ~DirectDraw7() = default;

    virtual void SetCooperativeLevel(std::int32_t hWnd, std::int32_t flags) = 0;
    virtual void SetDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                                std::int32_t refreshRate, std::int32_t flags) = 0;
    virtual std::shared_ptr<DirectDrawSurface7> CreateSurface(DDSURFACEDESC2& desc) = 0;
    virtual std::shared_ptr<DirectDrawSurface7> CreateSurfaceFromFile(const std::string& file,
                                                                      DDSURFACEDESC2& desc) = 0;
};

class DirectX7 {
public:
    virtual ~DirectX7() = default;

    // The display object of the device named by `guid`; an empty string is the default display.
    virtual std::shared_ptr<DirectDraw7> DirectDrawCreate(const std::string& guid) = 0;
    // Milliseconds, growing by one per millisecond and wrapping around the signed 32-bit range.
    virtual std::int32_t TickCount() = 0;
};

// The root object on SDL; raises "can't create object" when the video system cannot start.
std::shared_ptr<DirectX7> CreateDirectX7();
