// Trivane's cost while nobody types: the CPU time it uses over a stretch of seconds with no key
// activity (its 120 ms timer still refreshes), and its peak resident memory. With KEYBOARDS, it
// runs as on a Wayland desktop, reading that many fake kernel keyboards instead of the X server's.
//   trivane_idle_bench [SECONDS] [KEYBOARDS]

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "directx8_services/testing/scripted_input_devices.h"
#include "tests/e2e/trivane_screen.h"

namespace {

// User plus system CPU time of the process, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long long userTicks = 0, systemTicks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) userTicks = std::stoll(field);
        if (number == 15) systemTicks = std::stoll(field);
    }
    return static_cast<double>(userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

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
    dx8::testing::InputDeviceFolder devices;
    for (int keyboard = 0; keyboard < keyboards; ++keyboard)
        devices.Plug("event" + std::to_string(keyboard), dx8::testing::KeyboardDescription());
    trivane_e2e::RunningTrivane trivane(
        TRIVANE_PROGRAM,
        keyboards > 0 ? trivane_e2e::WaylandWithFakeKeyboards(devices.Folder()) : trivane_e2e::Setting{});
    const pid_t pid = trivane.Program().Pid();
    std::this_thread::sleep_for(std::chrono::seconds(2));  // past start-up

    const double cpuBefore = CpuSeconds(pid);
    const auto startedAt = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu = CpuSeconds(pid) - cpuBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();

    std::printf("idle CPU over %.1f s with no key activity, %s: %.3f s of CPU, %.2f%% of one core\n", wall,
                keyboards > 0 ? (std::to_string(keyboards) + " kernel keyboards").c_str() : "X11 keyboard", cpu,
                100.0 * cpu / wall);
    std::printf("peak memory: %s; now %s\n", StatusLine(pid, "VmHWM").c_str(), StatusLine(pid, "VmRSS").c_str());
    if (keyboards > 0) {
        // The measured Trivane was reading the fake keyboards: a key on the last one shows.
        devices.Press("event" + std::to_string(keyboards - 1), KEY_A);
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
    return 0;
}
