// The cost of one new GUID string, as a click asks for it. No target: a figure beside the start-up.
//   osmeric_guid_bench [--benchmark_repetitions=N]     (default 5)

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/benchmark_runs.h"
#include "bench/figures.h"
#include "directx8_services/directx8.h"

namespace {

void CreateNewGuid(benchmark::State& state) {
    auto dx = CreateDirectX8();
    for (auto _ : state) benchmark::DoNotOptimize(dx->CreateNewGuid());
}
BENCHMARK(CreateNewGuid);

}  // namespace

int main(int argc, char** argv) {
    const auto times = bench::RunBenchmarks(argc, argv);
    const auto found = times.find("CreateNewGuid");
    if (found == times.end()) {
        std::fprintf(stderr, "the benchmark did not run\n");
        return 1;
    }
    std::printf("one new GUID, over %zu repetitions\n", found->second.size());
    bench::PrintSpread("CreateNewGuid", bench::SpreadOf(found->second), "ns", 0);
    return 0;
}
