// Osmeric's start-up against a bare Qt program's, side by side in one private X server with a
// window manager: for each run, the time from starting the process to its window being viewable,
// the CPU time the process had used by then, and its peak resident memory once it has settled.
// A second reference, the bare window with a plain line edit and button, shows how much of the
// difference any Qt window with a text box pays (its first text layout loads the font database).
// The programs take turns, so that all meet the same machine load.

#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/harness/x_windows.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    const char* name;
    const char* path;
    std::vector<std::string> arguments;
    const char* title;
    std::vector<double> startMs, cpuMs, peakMiB;
};

// The time `pid` has spent on a CPU so far, in milliseconds (the scheduler counts nanoseconds).
double CpuMs(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/schedstat");
    double nanoseconds = 0;
    file >> nanoseconds;
    return nanoseconds / 1e6;
}

// The peak resident set size of `pid` (VmHWM), in MiB.
double PeakMiB(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

bool RunOnce(const e2e::XSession& session, Program& program) {
    const Clock::time_point started = Clock::now();
    auto process = session.Start(program.path, {"QT_QPA_PLATFORM=xcb"}, program.arguments);
    while (!e2e::FindViewableWindow(session.Connection(), program.title)) {
        if (Clock::now() - started > std::chrono::seconds(20) || !process->IsRunning()) {
            std::fprintf(stderr, "%s did not map its window: %s\n", program.name, process->StandardError().c_str());
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    program.startMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    program.cpuMs.push_back(CpuMs(process->Pid()));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    program.peakMiB.push_back(PeakMiB(process->Pid()));
    return true;  // the process is ended when `process` goes
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    e2e::XSession session;
    Program osmeric{"Osmeric", OSMERIC_PATH, {}, "A GUID Generation Program", {}, {}, {}};
    Program bare{"bare window", BARE_WINDOW_PATH, {}, "Bare Qt window", {}, {}, {}};
    Program controls{"bare + controls", BARE_WINDOW_PATH, {"controls"}, "Bare Qt window with controls", {}, {}, {}};
    std::vector<Program*> programs{&osmeric, &bare, &controls};
    // One unmeasured start each, so that all find their files and fonts in the page cache.
    for (Program* program : programs) {
        Program warmUp = *program;
        if (!RunOnce(session, warmUp)) return 1;
    }
    for (int run = 0; run < runs; ++run) {
        for (Program* program : programs) {
            if (!RunOnce(session, *program)) return 1;
        }
    }

    std::printf("%d runs each, medians (start to window viewable; CPU time by then; peak resident memory)\n", runs);
    for (const Program* program : programs) {
        std::printf("  %-16s %7.1f ms  (fastest %6.1f ms)   CPU %6.1f ms   peak %6.1f MiB\n", program->name,
                    Median(program->startMs), *std::min_element(program->startMs.begin(), program->startMs.end()),
                    Median(program->cpuMs), Median(program->peakMiB));
    }
    for (const Program* reference : {&bare, &controls}) {
        std::printf("  Osmeric / %s: start %.2fx, peak memory %.2fx\n", reference->name,
                    Median(osmeric.startMs) / Median(reference->startMs),
                    Median(osmeric.peakMiB) / Median(reference->peakMiB));
    }
    std::printf("  (target: start at most 1.30x the bare window)\n");
    return 0;
}
