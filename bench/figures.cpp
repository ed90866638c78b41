/*
 * Turns raw measurements into the printed report. Two readers take CPU time and peak memory from
 * /proc, the middle functions reduce samples to spreads, percentiles and ratios, and the last ones
 * print. Each AtMost verdict feeds one process-wide flag that is never reset, so ExitStatus must
 * be asked after the last of them.
 */
#include "bench/figures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {
namespace {

bool anyMissed = false;

}  // namespace

double ProcessCpuSeconds(pid_t pid) {
    double nanoseconds = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream file(task.path() / "schedstat");
        double onCpu = 0;
        // A thread that ends between the listing and this read adds nothing.
        if (file >> onCpu) nanoseconds += onCpu;
    }
    return nanoseconds / 1e9;
}

double PeakMebibytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The kernel gives this in kB, and stod stops before the unit: 20480 kB becomes 20.
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

Spread SpreadOf(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    const double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    return {samples.front(), median, samples.back()};
}

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // Adding 0.5 before truncation rounds to the nearest index: 10 samples at 0.95 give 8.55, so
    // index 9. The fraction must lie within 0 to 1.
    return samples[static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5)];
}

std::vector<double> Ratios(const std::vector<double>& samples, const std::vector<double>& references) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < samples.size() && i < references.size(); ++i) {
        // A pair without a positive reference is dropped, so later ratios move up and no longer
        // share their sample's index.
        if (references[i] > 0) ratios.push_back(samples[i] / references[i]);
    }
    return ratios;
}

void PrintSpread(const std::string& name, const Spread& spread, const std::string& unit, int decimals) {
    std::printf("  %s: min %.*f / median %.*f / max %.*f %s\n", name.c_str(), decimals, spread.min, decimals,
                spread.median, decimals, spread.max, unit.c_str());
}

bool AtMost(const std::string& what, double value, double limit, const std::string& unit, int decimals) {
    // A NaN value compares false and so counts as missed.
    const bool met = value <= limit;
    anyMissed = anyMissed || !met;
    std::printf("  target: %s at most %.*f %s: %s (%.*f)\n", what.c_str(), decimals, limit, unit.c_str(),
                met ? "met" : "MISSED", decimals, value);
    return met;
}

int ExitStatus() { return anyMissed ? 1 : 0; }

}  // namespace bench
