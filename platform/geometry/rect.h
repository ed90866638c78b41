#pragma once
// A rectangle in pixels; right and bottom are exclusive, so right <= left or bottom <= top is empty.

#include <cstdint>

struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const RECT&, const RECT&) = default;
};

bool IsRectEmpty(const RECT& rect);

// Writes the intersection of `a` and `b` to `destination` and returns nonzero when it is not
// empty; otherwise writes (0, 0, 0, 0) and returns 0. An empty rectangle overlaps nothing.
std::int32_t IntersectRect(RECT& destination, const RECT& a, const RECT& b);
