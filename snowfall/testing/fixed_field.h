#pragma once
// A field of 80 flakes seeded by the frame loop's own procedure from a fixed seed, for the tests
// and benchmarks that need the same flakes every run.

#include "platform/runtime/random_source.h"
#include "snowfall/flake_field.h"
#include "snowfall/form1.h"

namespace snowfall::testing {

inline constexpr float FixedSeed = 43200.5f;

inline void SeedFixedField(Form1& form, rt::RandomSource& random) {
    form.lNumberOfsnowflakes = 80;
    SeedFlakes(form.Flakes, form.lNumberOfsnowflakes, random, FixedSeed);
}

}  // namespace snowfall::testing
