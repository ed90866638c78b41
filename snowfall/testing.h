#pragma once
// A field of 80 flakes seeded by the frame loop's rule from a fixed seed, for the tests and
// benchmarks that need the same flakes every run.

#include "platform/runtime/conversions.h"
#include "platform/runtime/random_source.h"
#include "snowfall/form1.h"

namespace snowfall::testing {

inline constexpr float FixedSeed = 43200.5f;

inline void SeedFixedField(Form1& form, rt::RandomSource& random) {
    random.Seed(FixedSeed);
    form.lNumberOfsnowflakes = 80;
    for (std::int32_t i = 1; i <= 80; ++i) {
        form.Flakes(i).PosX = rt::ToSingle(static_cast<double>(random.Next()) * 640);
        form.Flakes(i).PosY = rt::ToSingle(static_cast<double>(random.Next()) * 400);
        form.Flakes(i).SpeedX = 0.1f;
        form.Flakes(i).SpeedY = 0.3f;
    }
}

}  // namespace snowfall::testing
