// How long a key change takes to reach DXCallback through the kernel keyboard backend: a separate
// process writes each change into a fake device's pipe, as the kernel would, and notes the time;
// this process, with the keyboard device opened as on a Wayland desktop, notes when DXCallback
// starts. Prints the median, the 99th percentile and the largest over the changes, and fails when
// the median is above 100 us or the 99th percentile above 1 ms.
//   evdev_keyboard_latency [CHANGES]

#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "directx8_services/directx8.h"
#include "directx8_services/testing/keyboard_events.h"
#include "directx8_services/testing/scripted_input_devices.h"
#include "platform/forms/testing/offscreen.h"

namespace {

using Clock = std::chrono::steady_clock;

// The writer: on each go byte, notes the time and writes the next change of A into the node.
[[noreturn]] void WriteChanges(dx8::testing::InputDeviceFolder& devices, int changes, int goFd, int stampFd) {
    for (int change = 0; change < changes; ++change) {
        char go = 0;
        if (::read(goFd, &go, 1) != 1) std::_Exit(1);
        const std::int64_t sentAt = Clock::now().time_since_epoch().count();
        devices.Write("event0", {dx8::testing::KeyEvent(KEY_A, change % 2 == 0 ? 1 : 0), dx8::testing::SynEvent(SYN_REPORT)});
        if (::write(stampFd, &sentAt, sizeof sentAt) != sizeof sentAt) std::_Exit(1);
    }
    std::_Exit(0);
}

double Percentile(const std::vector<double>& sorted, double fraction) {
    return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    const int changes = argc > 1 ? std::stoi(argv[1]) : 400;
    dx8::testing::InputDeviceFolder devices;
    devices.StandInForDevInput();
    devices.Plug("event0", dx8::testing::KeyboardDescription());
    setenv("WAYLAND_DISPLAY", "wayland-bench", 1);
    unsetenv("DISPLAY");

    int go[2], stamps[2];
    if (::pipe(go) != 0 || ::pipe(stamps) != 0) return 1;
    const pid_t writer = ::fork();
    if (writer < 0) return 1;
    if (writer == 0) {
        ::close(go[1]);
        ::close(stamps[0]);
        WriteChanges(devices, changes, go[0], stamps[1]);
    }
    ::close(go[0]);
    ::close(stamps[1]);

    forms::testing::EnsureApplication();
    auto dx = CreateDirectX8();
    dx8::testing::RecordingWindow window;
    Clock::time_point calledAt;
    window.duringCall = [&](std::int32_t) { calledAt = Clock::now(); };
    auto device = dx8::testing::OpenAcquiredKeyboard(*dx, window);

    std::vector<double> microseconds;
    for (int change = 0; change < changes; ++change) {
        const std::size_t before = window.calls.size();
        if (::write(go[1], "g", 1) != 1) return 1;
        QTimer guard;
        guard.start(2000);
        while (window.calls.size() == before && guard.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::int64_t sentAt = 0;
        if (window.calls.size() == before || ::read(stamps[0], &sentAt, sizeof sentAt) != sizeof sentAt) {
            std::fprintf(stderr, "no DXCallback within 2 s of key change %d\n", change);
            return 1;
        }
        microseconds.push_back(
            std::chrono::duration<double, std::micro>(calledAt - Clock::time_point(Clock::duration(sentAt))).count());
    }
    int writerStatus = 0;
    ::waitpid(writer, &writerStatus, 0);

    std::sort(microseconds.begin(), microseconds.end());
    const double median = Percentile(microseconds, 0.5), p99 = Percentile(microseconds, 0.99);
    std::printf("kernel keyboard, key change to DXCallback over %d changes: median %.0f us, 99th percentile %.0f us, "
                "max %.0f us\n",
                changes, median, p99, microseconds.back());
    const bool met = median <= 100 && p99 <= 1000;
    std::printf("targets (median at most 100 us, 99th percentile at most 1000 us): %s\n", met ? "met" : "MISSED");
    return met ? 0 : 1;
}
