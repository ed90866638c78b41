#pragma once
// The window system's cursor-visibility call. It keeps a display count: 0 lowers it, any other
// value raises it, and the mouse cursor is visible over the program's windows while the count is
// not negative. Gives the new count.

#include <cstdint>

std::int32_t ShowCursor(std::int32_t bShow);
