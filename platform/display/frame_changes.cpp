/*
 * Finds the rectangles where a frame differs from the one shown and copies the new pixels over in
 * the same pass. The scan runs from top to bottom with at most one open band, which widens with
 * each differing row and is added to the list at the next equal row or at the bottom edge.
 * Rectangles already in the list stay, so a caller that reuses it must clear it first.
 */
#include "platform/display/frame_changes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace display {
namespace {

const std::uint16_t* Row(const SDL_Surface& surface, int y) {
    return reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

}  // namespace

void FindChangedBands(const SDL_Surface& frame, SDL_Surface& shown, std::vector<SDL_Rect>& bands) {
    const int width = frame.w;
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint16_t);
    int bandTop = -1, bandLeft = 0, bandRight = 0;
    auto closeBand = [&](int bottom) {
        if (bandTop >= 0) bands.push_back(SDL_Rect{bandLeft, bandTop, bandRight - bandLeft, bottom - bandTop});
        bandTop = -1;
    };
    for (int y = 0; y < frame.h; ++y) {
        const std::uint16_t* now = Row(frame, y);
        auto* before = const_cast<std::uint16_t*>(Row(shown, y));
        if (std::memcmp(now, before, rowBytes) == 0) {
            closeBand(y);
            continue;
        }
        // The rows are known to differ, so both scans stop at a differing pixel without a bounds
        // check; `right` ends one past the last.
        int left = 0, right = width;
        while (now[left] == before[left]) ++left;
        while (now[right - 1] == before[right - 1]) --right;
        std::memcpy(before + left, now + left, static_cast<std::size_t>(right - left) * sizeof(std::uint16_t));
        if (bandTop < 0) bandTop = y, bandLeft = left, bandRight = right;
        bandLeft = std::min(bandLeft, left);
        bandRight = std::max(bandRight, right);
    }
    closeBand(frame.h);
}

}  // namespace display
