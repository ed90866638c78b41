// Trivane's cost while nobody types: the CPU time it uses over a stretch of seconds with no key
// activity (its 120 ms timer still refreshes), in six equal parts for the spread, and its peak
// resident memory. Target: at most 0.5% of one core over the whole stretch. With KEYBOARDS, it
// runs as on a Wayland desktop, reading that many fake kernel keyboards instead of the X server's;
// with "unplugged" as well, those keyboards are unplugged once it runs, leaving it a mouse and a
// power button and no keyboard, and a keyboard is plugged in again at the end.
//   trivane_idle_bench [SECONDS] [KEYBOARDS [unplugged]]      (default 30 and none)

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "directx8_services/testing/scripted_input_devices.h"
#include "tests/e2e/trivane_screen.h"

namespace {

// A line of /proc/PID/status such as "VmHWM:  41236 kB".
std::string StatusLine(pid_t pid, const std::string& name) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(file, line);)
        if (line.rfind(name + ":", 0) == 0) return line;
    return name + ": unknown";
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::stoi(argv[1]) : 30;
    const int keyboards = argc > 2 ? std::stoi(argv[2]) : 0;
    const bool unplugged = keyboards > 0 && argc > 3 && std::string(argv[3]) == "unplugged";
    dx8::testing::InputDeviceFolder devices;
    for (int keyboard = 0; keyboard < keyboards; ++keyboard)
        devices.Plug("event" + std::to_string(keyboard), dx8::testing::KeyboardDescription());
    trivane_e2e::RunningTrivane trivane(TRIVANE_PROGRAM, keyboards > 0
                                                             ? trivane_e2e::WaylandWithFakeKeyboards(devices.Folder())
                                                             : trivane_e2e::Setting{});
    const pid_t pid = trivane.Program().Pid();
    if (unplugged) {
        devices.Plug("mouse-event", dx8::testing::MouseDescription());
        devices.Plug("event-power", dx8::testing::PowerButtonDescription());
        for (int keyboard = 0; keyboard < keyboards; ++keyboard) devices.Unplug("event" + std::to_string(keyboard));
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));  // past start-up

    constexpr int Parts = 6;
    const double cpuBefore = bench::ProcessCpuSeconds(pid);
    const auto startedAt = std::chrono::steady_clock::now();
    std::vector<double> partPercents;
    double partCpu = cpuBefore;
    auto partStart = startedAt;
    for (int part = 1; part <= Parts; ++part) {
        std::this_thread::sleep_until(startedAt + std::chrono::milliseconds(1000L * seconds * part / Parts));
        const double cpuNow = bench::ProcessCpuSeconds(pid);
        const auto now = std::chrono::steady_clock::now();
        partPercents.push_back(100.0 * (cpuNow - partCpu) / std::chrono::duration<double>(now - partStart).count());
        partCpu = cpuNow;
        partStart = now;
    }
    const double cpu = partCpu - cpuBefore;
    const double wall = std::chrono::duration<double>(partStart - startedAt).count();

    const std::string reading = keyboards == 0 ? "X11 keyboard"
                                : unplugged    ? "kernel input, every keyboard unplugged"
                                               : std::to_string(keyboards) + " kernel keyboards";
    std::printf("idle CPU over %.1f s with no key activity, %s: %.3f s of CPU\n", wall, reading.c_str(), cpu);
    bench::PrintSpread("CPU in each sixth", bench::SpreadOf(partPercents), "% of one core");
    std::printf("  peak memory: %s; now %s\n", StatusLine(pid, "VmHWM").c_str(), StatusLine(pid, "VmRSS").c_str());
    bench::AtMost("CPU over the whole stretch", 100.0 * cpu / wall, 0.5, "% of one core");
    if (unplugged) devices.Plug("event" + std::to_string(keyboards), dx8::testing::KeyboardDescription());
    if (keyboards > 0) {
        // The measured Trivane was reading the fake keyboards: a key on the last one shows.
        devices.Press("event" + std::to_string(unplugged ? keyboards : keyboards - 1), KEY_A);
        if (!trivane.WaitForPressed({30})) {
            std::fprintf(stderr, "a key on the fake keyboards did not show: %s\n",
                         trivane.Program().StandardError().c_str());
            return 1;
        }
    }
    if (!trivane.Program().IsRunning()) {
        std::fprintf(stderr, "Trivane ended during the measurement: %s\n", trivane.Program().StandardError().c_str());
        return 1;
    }
    return bench::ExitStatus();
}
