/*
 * Runs the registered benchmarks through Google Benchmark and collects their CPU times.
 * RunBenchmarks adds its own flags to the command line, then hands the library a reporter that
 * holds a reference to the result map. The reporter splits what it receives: aggregates go on to
 * the console, single repetitions into the map.
 */
#include "bench/benchmark_runs.h"

#include <benchmark/benchmark.h>

namespace bench {
namespace {

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    explicit CollectingReporter(std::map<std::string, std::vector<double>>& times)
        : ConsoleReporter(OO_Tabular), times_(times) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> aggregates;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate) {
                aggregates.push_back(run);
            } else if (!run.error_occurred) {
                // The adjusted time is in the run's own unit, so dividing by the multiplier gives
                // seconds: 15 us becomes 15 / 1e6 * 1e9 = 15000 ns.
                const double nanoseconds =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
                times_[run.run_name.function_name].push_back(nanoseconds);
            }
        }
        if (!aggregates.empty()) ConsoleReporter::ReportRuns(aggregates);
    }

private:
    std::map<std::string, std::vector<double>>& times_;
};

}  // namespace

std::map<std::string, std::vector<double>> RunBenchmarks(int argc, char** argv) {
    // Five repetitions, taken in turns with the other benchmarks', so that a program's and its
    // reference's repetitions of one round meet the same machine load.
    std::vector<char*> arguments(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i) repetitionsGiven |= std::string(argv[i]).starts_with("--benchmark_repetitions");
    if (!repetitionsGiven) arguments.insert(arguments.begin() + 1, repetitions);
    // Inserted ahead of the caller's flags, so the same flag given on the command line is parsed
    // later and wins.
    arguments.insert(arguments.begin() + 1, interleaving);
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);

    std::map<std::string, std::vector<double>> times;
    benchmark::Initialize(&count, arguments.data());
    // Initialize has removed the flags it knows and lowered count.
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return times;
    CollectingReporter reporter(times);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return times;
}

}  // namespace bench
