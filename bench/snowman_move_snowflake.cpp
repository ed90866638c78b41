// One frame's move of the 80 flakes: 80 CheckBound calls, each with 80 random draws and 79 touch
// tests, with every conversion and precision rule in force. Target: at most 100 microseconds.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "snowfall/fixed_field.h"

namespace {

void MoveSnowflakeFor80Flakes(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // the window is never shown
    rt::UniformRandomSource random;
    Form1Services services;
    services.random = &random;
    Form1 form(services);
    snowfall_test::SeedFixedField(form, random);
    form.TimeElapsed = 17;  // one frame at 60 Hz
    for (auto _ : state) {
        form.MoveSnowflake();
        benchmark::DoNotOptimize(form.Flakes(80));
    }
}
BENCHMARK(MoveSnowflakeFor80Flakes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
