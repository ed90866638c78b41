#pragma once
// Reads the pixels of frames, pictures and window surfaces in tests.

#include <SDL.h>

#include <cstdint>

namespace display::testing {

// The pixel at (x, y) of an RGB565 surface.
std::uint16_t PixelAt(const SDL_Surface& surface, int x, int y);

// The colour at (x, y) of a surface of 2 or 4 bytes a pixel (a frame, a window's surface), 0xRRGGBB.
std::uint32_t RgbAt(const SDL_Surface& surface, int x, int y);

// Whether two surfaces of one size and format hold the same pixels (padding aside).
bool SamePixels(const SDL_Surface& a, const SDL_Surface& b);

}  // namespace display::testing
