/*
 * Tests rectangles for emptiness and intersects two of them, with right and bottom exclusive.
 */
#include "platform/geometry/rect.h"

#include <algorithm>

bool IsRectEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

std::int32_t IntersectRect(RECT& destination, const RECT& a, const RECT& b) {
    // The overlap is a separate object, so destination may be the same rectangle as a or b.
    const RECT overlap{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                       std::min(a.bottom, b.bottom)};
    if (IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(overlap)) {
        destination = RECT{};
        return 0;
    }
    destination = overlap;
    return 1;
}
