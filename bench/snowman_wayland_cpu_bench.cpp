// snowman's cost natively on Wayland beside the same program through XWayland, in one run, on
// weston (its X11 backend inside Xvfb, pixman) and on sway (headless, pixman), without a GPU. For
// each: snowman's CPU time as a share of one core, and that of the compositor with the processes
// it started (XWayland among them); weston's Xvfb is not counted.
//
//   build/bench/snowman_wayland_cpu_bench [seconds] [WIDTHxHEIGHT] [NAME=value...]
// (default 20 s and 1024x768; the NAME=value entries go into snowman's environment, such as
// SDL_RENDER_DRIVER=opengles2)

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/harness/wayland_session.h"

namespace {

struct ProcessTimes {
    pid_t parent = 0;
    long ticks = 0;  // user and system
};

std::map<pid_t, ProcessTimes> AllProcesses() {
    std::map<pid_t, ProcessTimes> all;
    DIR* proc = opendir("/proc");
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0) continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string state;
        ProcessTimes times;
        long skip = 0, user = 0, system = 0;
        fields >> state >> times.parent;
        for (int i = 0; i < 9; ++i) fields >> skip;
        fields >> user >> system;
        times.ticks = user + system;
        all[pid] = times;
    }
    closedir(proc);
    return all;
}

// CPU ticks of `root` and, when asked, of every process below it.
long Ticks(pid_t root, bool withDescendants) {
    const auto all = AllProcesses();
    long ticks = 0;
    for (const auto& [pid, times] : all) {
        pid_t ancestor = pid;
        while (ancestor != root && ancestor > 1 && withDescendants) {
            const auto found = all.find(ancestor);
            ancestor = found == all.end() ? 0 : found->second.parent;
        }
        if (ancestor == root) ticks += times.ticks;
    }
    return ticks;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::stod(argv[1]) : 20.0;
    int width = 1024, height = 768;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "the screen size looks like 1024x768\n");
        return 2;
    }
    const std::vector<std::string> environment(argv + std::min(argc, 3), argv + argc);
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    std::printf("snowman on %dx%d, %.0f s each, %% of one core\n", width, height, seconds);
    std::printf("%-8s %-10s %9s %12s\n", "where", "how", "snowman", "compositor");
    for (const auto compositor : {e2e::Compositor::Weston, e2e::Compositor::Sway}) {
        e2e::WaylandSession session(compositor, width, height);
        for (const bool native : {true, false}) {
            const auto program = native ? session.Start(SNOWMAN_PATH, environment)
                                         : session.StartWithXWayland(SNOWMAN_PATH, environment);
            std::this_thread::sleep_for(std::chrono::seconds(3));  // start-up is not measured
            const long programBefore = Ticks(program->Pid(), false);
            const long compositorBefore = Ticks(session.CompositorPid(), true);
            const auto start = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const long programTicks = Ticks(program->Pid(), false) - programBefore;
            const long compositorTicks = Ticks(session.CompositorPid(), true) - compositorBefore;
            if (!program->IsRunning()) {
                std::fprintf(stderr, "snowman ended early: %s\n", program->StandardError().c_str());
                return 1;
            }
            std::printf("%-8s %-10s %8.1f%% %11.1f%%\n", e2e::NameOf(compositor).c_str(), native ? "native" : "XWayland",
                        100.0 * programTicks / tick / elapsed, 100.0 * compositorTicks / tick / elapsed);
            std::fflush(stdout);
        }
    }
    return 0;
}
