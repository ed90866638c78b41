#pragma once
// The touch scan of one flake: every other flake's box is rebuilt and tested against the flake's
// own box, and a touch makes it fall. The scans dominate a frame (80 x 79 boxes), so each has an
// unchecked twin that a frame runs where the field shows beforehand that no check can fire.

#include <cstdint>

#include "snowfall/flake_field.h"

namespace snowfall {

// The scan for flake k over flakes 1..count, every index and conversion checked.
void ScanForTouches(FlakeArray& flakes, std::int32_t k, std::int16_t count);
// The same work without the checks (and, where SSE2 is at hand, four boxes at a time), for a
// field where ScansCannotFail holds.
void ScanForTouchesUnchecked(FlakeArray& flakes, std::int32_t k, std::int16_t count);

// Whether no check of a scan over flakes 1..count can fire: the field holds them, and their
// positions are near enough to 0 for every box and sum to fit in 32 bits.
bool ScansCannotFail(const FlakeArray& flakes, std::int16_t count);
// Whether ScansCannotFail holds at every scan of one frame's move of flakes 1..count, whatever
// the frame's time.
bool ScansOfAMoveCannotFail(const FlakeArray& flakes, std::int16_t count);

}  // namespace snowfall
