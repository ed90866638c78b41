#pragma once
// A rectangle in pixels; right and bottom are exclusive, so right <= left or bottom <= top is empty.

#include <algorithm>
#include <cstdint>

struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const RECT&, const RECT&) = default;
};

inline bool IsRectEmpty(const RECT& rect) { return (rect.right <= rect.left) | (rect.bottom <= rect.top); }

// Writes the intersection of `a` and `b` to `destination` and returns nonzero when it is not
// empty; otherwise writes (0, 0, 0, 0) and returns 0. An empty rectangle overlaps nothing.
// Inline and without branches: snowman tests thousands of rectangles per frame, and which of
// them are empty follows its random data, which no branch predictor can learn.
inline std::int32_t IntersectRect(RECT& destination, const RECT& a, const RECT& b) {
    const RECT overlap{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                       std::min(a.bottom, b.bottom)};
    const std::int32_t overlaps = int{!IsRectEmpty(a)} & int{!IsRectEmpty(b)} & int{!IsRectEmpty(overlap)};
    destination = overlaps ? overlap : RECT{};
    return overlaps;
}
