// The cost of one new GUID string, as a click asks for it.

#include <benchmark/benchmark.h>

#include "directx8_services/directx8.h"

static void CreateNewGuid(benchmark::State& state) {
    auto dx = CreateDirectX8();
    for (auto _ : state) benchmark::DoNotOptimize(dx->CreateNewGuid());
}
BENCHMARK(CreateNewGuid);
