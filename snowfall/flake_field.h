#pragma once
// The snowflake field: the flake record, the boxes of the touch test, and the rules that seed,
// move, sway and turn one flake. Every conversion is checked, raising where the runtime raises.

#include <cstdint>

#include "platform/geometry/rect.h"
#include "platform/runtime/bounded_array.h"
#include "platform/runtime/conversions.h"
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

// Always inline, as CheckCollision: the touch scans call them thousands of times per frame.
[[gnu::always_inline]] inline RECT REC(double X, double Y, double x1, double y1) {
    return RECT{rt::RoundToInt32(X), rt::RoundToInt32(Y), rt::RoundToInt32(x1), rt::RoundToInt32(y1)};
}

// Greater than 0 when the boxes overlap; then the overlap's centre relative to re1's corner.
[[gnu::always_inline]] inline std::int32_t CheckCollision(const RECT& re1, const RECT& re2, float& IntersectX,
                                                          float& IntersectY) {
    RECT I;
    const std::int32_t result = IntersectRect(I, re1, re2);
    if (result > 0) {
        IntersectX = rt::ToSingle(static_cast<double>(rt::AddInt32(I.left, I.right)) / 2 - re1.left);
        IntersectY = rt::ToSingle(static_cast<double>(rt::AddInt32(I.top, I.bottom)) / 2 - re1.top);
    }
    return result;
}

// Seeds `random` with `seed`, then places flakes 1..count at random over the upper 640 x 400
// pixels, each drifting right and down.
void SeedFlakes(FlakeArray& flakes, std::int16_t count, rt::RandomSource& random, float seed);

// Moves the flake by its speed (pixels per 30 ms) over `timeElapsed` milliseconds.
void MoveFlake(Flake& flake, std::int32_t timeElapsed);

// The flake's own 2 x 2 box, for its touch scan.
void BuildOwnBox(Flake& flake);

// Draws `draws` values; each above one half negates the horizontal speed.
void Sway(Flake& flake, rt::RandomSource& random, std::int16_t draws);

// Turns the flake back beyond x 5 and 635, and wraps it from below y 440 to y 5.
void ApplyEdges(Flake& flake);

}  // namespace snowfall
