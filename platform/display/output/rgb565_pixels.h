#pragma once
// Fills and copies of rectangles of RGB565 surfaces (every surface of the display objects, and
// a window surface of the same format), row by row, without SDL's per-call set-up: the display
// renders dozens of small rectangles a frame. The rectangles must lie inside both surfaces,
// which must not share pixels.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace display {

inline std::uint16_t* Rgb565At(const SDL_Surface& surface, int x, int y) {
    return reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface.pitch) +
           x;
}

inline void FillRgb565(SDL_Surface& target, const SDL_Rect& area, std::uint16_t value) {
    for (int y = area.y; y < area.y + area.h; ++y) std::fill_n(Rgb565At(target, area.x, y), area.w, value);
}

// Copies `area` of `target`'s size from `source` at (sourceX, sourceY) to `area` of `target`.
inline void CopyRgb565(const SDL_Surface& source, int sourceX, int sourceY, SDL_Surface& target, const SDL_Rect& area) {
    const auto rowBytes = static_cast<std::size_t>(area.w) * sizeof(std::uint16_t);
    for (int row = 0; row < area.h; ++row) {
        std::memcpy(Rgb565At(target, area.x, area.y + row), Rgb565At(source, sourceX, sourceY + row), rowBytes);
    }
}

}  // namespace display
