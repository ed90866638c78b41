// One frame's move of the 80 flakes: 80 CheckBound calls, each with 80 random draws and 79 touch
// tests, with every conversion and precision rule in force; beside it, in the same process, a
// plain loop doing the same work (the same draws, box builds and touch tests, inlined, with no
// checks). Targets: MoveSnowflake at most 100 us, and at most 1.2 times the plain loop (medians of
// the repetitions; a ratio is of one round's repetitions, which run in turns).
//
//   build/bench/snowman_move_snowflake_bench [--benchmark_repetitions=N]     (default 5)

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/benchmark_runs.h"
#include "bench/figures.h"
#include "platform/geometry/rect.h"
#include "platform/runtime/conversions.h"
#include "snowfall/testing/fixed_field.h"

namespace {

constexpr std::int32_t FrameTime = 17;  // one frame at 60 Hz

void MoveSnowflakeFor80Flakes(benchmark::State& state) {
    rt::UniformRandomSource random;
    Form1Services services;
    services.random = &random;
    Form1 form(services);
    snowfall::testing::SeedFixedField(form, random);
    form.TimeElapsed = FrameTime;
    for (auto _ : state) {
        form.MoveSnowflake();
        benchmark::DoNotOptimize(form.Flakes(80));
    }
}

// The plain loop over a copy of the field.
void PlainMove(std::array<Flake, 81>& flakes, std::int32_t count, std::int32_t time, rt::UniformRandomSource& random) {
    using rt::RoundInRangeToInt32;
    for (std::int32_t k = 1; k <= count; ++k) {
        Flake& own = flakes[k];
        own.PosX = static_cast<float>(own.PosX + (static_cast<double>(time) * own.SpeedX) / 30);
        own.PosY = static_cast<float>(own.PosY + (static_cast<double>(time) * own.SpeedY) / 30);
        own.HitRect = RECT{RoundInRangeToInt32(own.PosX), RoundInRangeToInt32(own.PosY),
                           RoundInRangeToInt32(static_cast<float>(own.PosX + 2.0)),
                           RoundInRangeToInt32(static_cast<float>(own.PosY + 2.0))};
        bool negate = false;
        for (std::int32_t n = 1; n <= count; ++n) negate ^= random.Next() > 0.5f;
        if (negate) own.SpeedX = -own.SpeedX;
        if (own.PosX < 5) own.SpeedX = -own.SpeedX;
        if (own.PosX > 635) own.SpeedX = -own.SpeedX;
        if (own.PosY > 440) own.PosY = 5;
        for (std::int32_t j = 1; j <= count; ++j) {
            if (j == k) continue;
            Flake& other = flakes[j];
            other.HitRect = RECT{RoundInRangeToInt32(other.PosX), RoundInRangeToInt32(other.PosY),
                                 RoundInRangeToInt32(static_cast<float>(other.PosX + 1.0)),
                                 RoundInRangeToInt32(static_cast<double>(other.PosY) + 0.5)};
            RECT overlap;
            if (IntersectRect(overlap, other.HitRect, own.HitRect) > 0) {
                own.SpeedX = 0;
                own.SpeedY = 1.0f;
            }
        }
    }
}

void PlainReferenceLoopFor80Flakes(benchmark::State& state) {
    rt::UniformRandomSource random;
    Form1Services services;
    services.random = &random;
    Form1 form(services);
    snowfall::testing::SeedFixedField(form, random);
    std::array<Flake, 81> flakes{};
    for (std::int32_t i = 1; i <= 80; ++i) flakes[i] = form.Flakes(i);

    // The plain loop must do the same work: 100 frames of each give the same field.
    rt::UniformRandomSource checkRandom = random;
    std::array<Flake, 81> checked = flakes;
    form.TimeElapsed = FrameTime;
    for (int frame = 0; frame < 100; ++frame) {
        form.MoveSnowflake();
        PlainMove(checked, 80, FrameTime, checkRandom);
    }
    for (std::int32_t i = 1; i <= 80; ++i) {
        const Flake& a = form.Flakes(i);
        const Flake& b = checked[i];
        if (a.PosX != b.PosX || a.PosY != b.PosY || a.SpeedX != b.SpeedX || a.SpeedY != b.SpeedY ||
            !(a.HitRect == b.HitRect)) {
            state.SkipWithError("the plain loop does not do what MoveSnowflake does");
            return;
        }
    }

    for (auto _ : state) {
        std::int32_t count = 80;
        benchmark::DoNotOptimize(count);
        PlainMove(flakes, count, FrameTime, random);
        benchmark::DoNotOptimize(flakes[80]);
    }
}

BENCHMARK(MoveSnowflakeFor80Flakes)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainReferenceLoopFor80Flakes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // the window is never shown
    auto times = bench::RunBenchmarks(argc, argv);
    const std::vector<double>& moved = times["MoveSnowflakeFor80Flakes"];
    const std::vector<double>& plain = times["PlainReferenceLoopFor80Flakes"];
    if (moved.empty() || plain.empty()) {
        std::fprintf(stderr, "the benchmarks did not run\n");
        return 1;
    }
    std::vector<double> movedMicroseconds, plainMicroseconds;
    for (double t : moved) movedMicroseconds.push_back(t / 1000);
    for (double t : plain) plainMicroseconds.push_back(t / 1000);
    std::printf("one frame's move of 80 flakes, over %zu repetitions\n", moved.size());
    const bench::Spread movedSpread = bench::SpreadOf(movedMicroseconds);
    bench::PrintSpread("MoveSnowflake", movedSpread, "us");
    bench::PrintSpread("plain loop", bench::SpreadOf(plainMicroseconds), "us");
    const bench::Spread ratio = bench::SpreadOf(bench::Ratios(moved, plain));
    bench::PrintSpread("MoveSnowflake / plain loop", ratio, "x");
    bench::AtMost("MoveSnowflake's median", movedSpread.median, 100, "us");
    bench::AtMost("median MoveSnowflake / plain loop", ratio.median, 1.2, "x");
    return bench::ExitStatus();
}
