#pragma once
// Loads a BMP picture into a surface of the screen's pixel format (RGB565), opaque: no colour key,
// no blending.

#include <string>

#include "platform/display/pictures/surface_ptr.h"
#include "platform/runtime/result.h"

namespace display {

inline constexpr std::uint32_t ScreenPixelFormat = SDL_PIXELFORMAT_RGB565;

// The surface, or why it failed, naming the file.
using LoadedPicture = rt::Result<SurfacePtr>;

LoadedPicture LoadPicture(const std::string& file);

// A blank opaque surface in the screen's pixel format; null when out of memory.
SurfacePtr CreateScreenSurface(int width, int height);

}  // namespace display
