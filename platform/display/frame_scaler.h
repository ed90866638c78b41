#pragma once
// Copies RGB565 frames onto a window surface of another size or pixel format: each pixel is
// converted through a table, and the frame is scaled to a rectangle of the surface by taking the
// nearest source pixel. Each source row is converted once; destination rows that show the same
// source row are copies of the first.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace display {

class FrameScaler {
public:
    // For frames of `frameWidth` x `frameHeight` onto `placement` of surfaces in `targetFormat`,
    // which must have 2 or 4 bytes per pixel.
    FrameScaler(int frameWidth, int frameHeight, const SDL_Rect& placement, const SDL_PixelFormat& targetFormat);

    static bool Supports(const SDL_PixelFormat& targetFormat);
    // Copies `part` of the frame and gives the rectangle of the target that shows it (empty when
    // the screen is smaller and no pixel of it shows that part).
    SDL_Rect Copy(const SDL_Surface& frame, SDL_Surface& target, const SDL_Rect& part) const;

private:
    template <typename Pixel>
    void CopyRows(const SDL_Surface& frame, SDL_Surface& target, const SDL_Rect& area) const;

    SDL_Rect placement_;
    std::vector<int> sourceColumn_;  // for each column of the placement
    std::vector<int> sourceRow_;     // for each row of the placement
    std::vector<std::uint32_t> targetPixel_;  // for each RGB565 value
};

}  // namespace display
