#pragma once
// Copies RGB565 frames onto a window surface of another size or pixel format: each pixel is
// converted through a table, and the frame is scaled to a rectangle of the surface. Enlarged (or
// kept at its size), each pixel shows the nearest source pixel; each source row is converted once,
// and destination rows that show the same source row are copies of the first. Shrunk (a screen
// smaller than the frame), each pixel shows the mean of the source pixels it covers, so that small
// sprites keep their shape as they move instead of losing rows and columns.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace display {

// Where a frame lands on a screen of another size: the largest rectangle of the frame's aspect
// that fits the screen, centred; the rest of the screen stays black.
SDL_Rect LetterboxRect(int frameWidth, int frameHeight, int screenWidth, int screenHeight);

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
    template <typename Pixel>
    void CopyMeans(const SDL_Surface& frame, SDL_Surface& target, const SDL_Rect& area) const;

    // The source pixels [begin, end) that one destination column or row covers.
    struct Span {
        int begin;
        int end;
    };

    SDL_Rect placement_;
    bool shrinking_;
    std::vector<Span> columnSpans_;           // when shrinking, for each column of the placement
    std::vector<Span> rowSpans_;              // and each row
    std::vector<int> sourceColumn_;           // for each column of the placement
    std::vector<int> sourceRow_;              // for each row of the placement
    std::vector<std::uint32_t> targetPixel_;  // for each RGB565 value
};

}  // namespace display
