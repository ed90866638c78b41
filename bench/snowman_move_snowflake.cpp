// One frame's move of the 80 flakes: 80 CheckBound calls, each with 80 random draws and 79 touch
// tests, with every conversion and precision rule in force. Target: at most 100 microseconds.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/runtime/conversions.h"
#include "snowfall/form1.h"

namespace {

void MoveSnowflakeFor80Flakes(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // the window is never shown
    rt::UniformRandomSource random;
    random.Seed(43200.5f);
    Form1Services services;
    services.random = &random;
    Form1 form(services);
    form.lNumberOfsnowflakes = 80;
    for (int i = 1; i <= 80; ++i) {
        form.Flakes(i).PosX = rt::ToSingle(static_cast<double>(random.Next()) * 640);
        form.Flakes(i).PosY = rt::ToSingle(static_cast<double>(random.Next()) * 400);
        form.Flakes(i).SpeedX = 0.1f;
        form.Flakes(i).SpeedY = 0.3f;
    }
    form.TimeElapsed = 17;  // one frame at 60 Hz
    for (auto _ : state) {
        form.MoveSnowflake();
        benchmark::DoNotOptimize(form.Flakes(80));
    }
}
BENCHMARK(MoveSnowflakeFor80Flakes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
