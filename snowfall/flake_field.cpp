#include "snowfall/flake_field.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace snowfall {

void SeedFlakes(FlakeArray& flakes, std::int16_t count, rt::RandomSource& random, float seed) {
    random.Seed(seed);
    for (std::int32_t i = 1; i <= count; ++i) {
        flakes(i).PosX = rt::ToSingle(static_cast<double>(random.Next()) * 640);
        flakes(i).PosY = rt::ToSingle(static_cast<double>(random.Next()) * 400);
        flakes(i).SpeedX = 0.1f;
        flakes(i).SpeedY = 0.3f;
    }
}

// In double precision from the exact operands; only the sum is rounded to single.
void MoveFlake(Flake& flake, std::int32_t timeElapsed) {
    flake.PosX = rt::ToSingle(flake.PosX + (static_cast<double>(timeElapsed) * flake.SpeedX) / 30);
    flake.PosY = rt::ToSingle(flake.PosY + (static_cast<double>(timeElapsed) * flake.SpeedY) / 30);
}

void BuildOwnBox(Flake& flake) {
    flake.HitRect = REC(flake.PosX, flake.PosY, rt::ToSingle(flake.PosX + 2.0), rt::ToSingle(flake.PosY + 2.0));
}

// A draw rounds to 1 exactly above one half (ties to even; in [0, 1) the 16-bit conversion cannot
// overflow). The draws come in batches and only the parity of the negations is applied: the same
// speed, without a branch on random data.
void Sway(Flake& flake, rt::RandomSource& random, std::int16_t draws) {
    bool negate = false;
    std::array<float, 80> batchStore;
    for (std::int32_t done = 0; done < draws; done += static_cast<std::int32_t>(batchStore.size())) {
        const auto batch = std::span(batchStore).first(std::min<std::size_t>(batchStore.size(), draws - done));
        random.NextValues(batch);
        for (const float r : batch) negate ^= r > 0.5f;
    }
    if (negate) flake.SpeedX = -flake.SpeedX;
}

// The box built before the wrap stays: the flake's scan in this frame tests the box it left.
void ApplyEdges(Flake& flake) {
    if (flake.PosX < 5) flake.SpeedX = -flake.SpeedX;
    if (flake.PosX > 635) flake.SpeedX = -flake.SpeedX;
    if (flake.PosY > 440) flake.PosY = 5;
}

}  // namespace snowfall
