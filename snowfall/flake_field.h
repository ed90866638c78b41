#pragma once
// The snowflake field: the flakes, their seeding, and the two touch scans that a frame's move runs
// for each flake.

#include <cstdint>

#include "platform/geometry/rect.h"
#include "platform/runtime/bounded_array.h"
#include "platform/runtime/random_source.h"

struct Flake {
    float PosX = 0;
    float PosY = 0;
    float SpeedX = 0;
    float SpeedY = 0;
    RECT HitRect;
};

namespace snowfall {

using FlakeArray = rt::BoundedArray<Flake, 0, 80>;

// Seeds `random` with `seed`, then places flakes 1..count at random over the upper 640 x 400
// pixels, each drifting right and down.
void SeedFlakes(FlakeArray& flakes, std::int16_t count, rt::RandomSource& random, float seed);

// The touch scan for flake k over flakes 1..count: every other flake's box is rebuilt and tested
// against k's own box, and a touch makes k fall. Every index and conversion is checked, raising
// where the runtime raises.
void ScanForTouches(FlakeArray& flakes, std::int32_t k, std::int16_t count);
// The same work without the checks (and, where SSE2 is at hand, four boxes at a time), for a
// field where ScansCannotFail holds.
void ScanForTouchesUnchecked(FlakeArray& flakes, std::int32_t k, std::int16_t count);
// Whether no check of a touch scan over flakes 1..count can fire: the field holds them, and their
// positions are near enough to 0 for every box and sum to fit in 32 bits.
bool ScansCannotFail(const FlakeArray& flakes, std::int16_t count);

}  // namespace snowfall
