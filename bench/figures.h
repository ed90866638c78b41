#pragma once
// How the benchmarks report: each figure with its spread over the runs or samples (min / median /
// max), as a ratio to a reference measured at the same time where there is one, and a verdict
// against its target. A missed target makes the program end with a failure status.

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

// The CPU time that all threads of process `pid` have used so far, in seconds, as the scheduler
// counts it (in nanoseconds, thread by thread; a thread that has ended no longer counts, and the
// programs measured keep theirs).
double ProcessCpuSeconds(pid_t pid);
// The largest resident set size process `pid` has had so far (VmHWM), in MiB; 0 once it is gone.
double PeakMebibytes(pid_t pid);

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

// The spread of `samples`; all zero for none.
Spread SpreadOf(std::vector<double> samples);
// The value below which `fraction` of the samples lie (the nearest rank).
double Percentile(std::vector<double> samples, double fraction);
// The ratios of paired samples, one run of the program beside one of its reference.
std::vector<double> Ratios(const std::vector<double>& samples, const std::vector<double>& references);

// Prints "  <name>: min 1.2 / median 1.5 / max 2.0 <unit>".
void PrintSpread(const std::string& name, const Spread& spread, const std::string& unit, int decimals = 2);

// Prints the verdict on `value` against "at most `limit`": met or MISSED; a miss is remembered
// for ExitStatus.
bool AtMost(const std::string& what, double value, double limit, const std::string& unit, int decimals = 2);

// 0 if every target judged was met, 1 otherwise.
int ExitStatus();

}  // namespace bench
