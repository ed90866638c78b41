// Osmeric's start-up against a bare Qt program's, side by side in one private X server with a
// window manager: for each run, the time from starting the process to its window being viewable,
// the CPU time all of the process's threads had used by then, and its peak resident memory once
// it has settled. A second reference, the bare window with a plain line edit and button, shows how
// much of the difference any Qt window with a text box pays (its first text layout loads the font
// database). The programs take turns, so that all meet the same machine load; each run's ratio is
// to the references' runs of the same turn. Target: start at most 1.3 times the bare window's
// (median of the runs' ratios). A program that fails to start ends the benchmark with its
// standard error and a failure status.
//   osmeric_startup_bench [RUNS]      (default 15)

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "tests/e2e/harness/wait_until.h"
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

bool RunOnce(const e2e::XSession& session, Program& program) {
    const Clock::time_point started = Clock::now();
    auto process = session.Start(program.path, {"QT_QPA_PLATFORM=xcb"}, program.arguments);
    while (!e2e::FindViewableWindow(session.Connection(), program.title)) {
        if (Clock::now() - started > e2e::WaitLimit || !process->IsRunning()) {
            std::fprintf(stderr, "%s did not map its window: %s\n", program.name, process->StandardError().c_str());
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    program.startMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    program.cpuMs.push_back(1000 * bench::ProcessCpuSeconds(process->Pid()));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    program.peakMiB.push_back(bench::PeakMebibytes(process->Pid()));
    return true;  // the process is ended when `process` goes
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    e2e::XSession session;
    Program osmeric{"Osmeric", OSMERIC_PATH, {}, "A GUID Generation Program", {}, {}, {}};
    Program bare{"bare window", WINDOW_REFERENCE_PATH, {}, "Bare Qt window", {}, {}, {}};
    Program controls{
        "bare + controls", WINDOW_REFERENCE_PATH, {"controls"}, "Bare Qt window with controls", {}, {}, {}};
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

    std::printf("%d runs each (start to window viewable; CPU time of all threads by then; peak resident memory)\n",
                runs);
    for (const Program* program : programs) {
        std::printf("%s\n", program->name);
        bench::PrintSpread("start", bench::SpreadOf(program->startMs), "ms", 1);
        bench::PrintSpread("CPU", bench::SpreadOf(program->cpuMs), "ms", 1);
        bench::PrintSpread("peak memory", bench::SpreadOf(program->peakMiB), "MiB", 1);
    }
    for (const Program* reference : {&bare, &controls}) {
        std::printf("Osmeric / %s\n", reference->name);
        bench::PrintSpread("start", bench::SpreadOf(bench::Ratios(osmeric.startMs, reference->startMs)), "x");
        bench::PrintSpread("peak memory", bench::SpreadOf(bench::Ratios(osmeric.peakMiB, reference->peakMiB)), "x");
    }
    bench::AtMost("median start of Osmeric / bare window",
                  bench::SpreadOf(bench::Ratios(osmeric.startMs, bare.startMs)).median, 1.3, "x");
    return bench::ExitStatus();
}
