#include "platform/runtime/display_connection_bound.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/runtime/program.h"

namespace rt {
namespace {

using Clock = std::chrono::steady_clock;

// Names the display the program was told to connect to.
std::string DisplaysNamed() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        named += (named.empty() ? " (" : ", ") + std::string(variable) + "=" + value;
    }
    return named.empty() ? named : named + ")";
}

// What the kernel tells of a thread: whether it runs (or waits for a processor), and how often
// it has gone to sleep, which it does again each time it was woken and waits once more.
struct ThreadProgress {
    bool running = true;
    long sleeps = 0;
    friend bool operator==(const ThreadProgress&, const ThreadProgress&) = default;
};

ThreadProgress ProgressOf(long thread) {
    ThreadProgress progress;
    std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("State:")) progress.running = line.find('R') != std::string::npos;
        if (line.starts_with("voluntary_ctxt_switches:")) progress.sleeps = std::atol(line.c_str() + 24);
    }
    return progress;
}

}  // namespace

DisplayConnectionBound::DisplayConnectionBound() {
    const std::string report = "the display server did not answer within " +
                               std::to_string(DisplayConnectionBoundSeconds) + " seconds" + DisplaysNamed();
    if (pipe2(wake_, O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
    const long connecting = syscall(SYS_gettid);
    watch_ = std::thread([this, report, connecting] { Watch(report, connecting); });
}

DisplayConnectionBound::~DisplayConnectionBound() {
    if (wake_[1] >= 0) (void)!write(wake_[1], "", 1);
    watch_.join();
    for (const int end : wake_) {
        if (end >= 0) close(end);
    }
}

// Looks at the connecting thread ten times a second: while it runs, or has been woken since the
// last look (each answer of the server wakes it), the silence starts anew.
void DisplayConnectionBound::Watch(const std::string& report, long connecting) {
    if (wake_[0] < 0) return;
    const auto bound = std::chrono::seconds(DisplayConnectionBoundSeconds);
    auto heard = Clock::now();
    ThreadProgress last = ProgressOf(connecting);
    for (;;) {
        pollfd wake{wake_[0], POLLIN, 0};
        if (poll(&wake, 1, 100) > 0) return;
        const ThreadProgress now = ProgressOf(connecting);
        if (now.running || now != last) heard = Clock::now();
        last = now;
        if (Clock::now() - heard >= bound) EndOnFatalError(report);
    }
}

}  // namespace rt
