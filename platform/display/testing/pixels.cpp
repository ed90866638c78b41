/*
 * Reads pixels straight from surface memory, at y * pitch + x * bytes per pixel; callers must keep
 * x and y inside the surface.
 */
#include "platform/display/testing/pixels.h"

#include <cstddef>
#include <cstring>

namespace display::testing {

std::uint16_t PixelAt(const SDL_Surface& surface, int x, int y) {
    std::uint16_t pixel = 0;
    std::memcpy(&pixel, static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch + x * 2, sizeof pixel);
    return pixel;
}

std::uint32_t RgbAt(const SDL_Surface& surface, int x, int y) {
    const int bytes = surface.format->BytesPerPixel;
    std::uint32_t value = 0;
    // Two-byte pixels go through PixelAt, since a four-byte copy would also take in the next
    // pixel.
    if (bytes == 2) {
        value = PixelAt(surface, x, y);
    } else {
        std::memcpy(&value, static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch + x * bytes,
                    sizeof value);
    }
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, surface.format, &r, &g, &b);
    // Red 0xFF, green 0x80 and blue 0 give 0xFF8000, whatever the surface's own channel order.
    return std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
    // Counts a row's visible bytes only, because the two surfaces may differ in pitch.
    const auto rowBytes = static_cast<std::size_t>(a.w) * a.format->BytesPerPixel;
    for (int y = 0; y < a.h; ++y) {
        if (std::memcmp(static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch,
                        static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch, rowBytes) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace display::testing
