// Measures how long a key change takes to reach DXCallback through the X11 keyboard: from the
// moment a test client sends an XTest key event to the start of the callback, in a private X
// server. Prints the median, the 95th percentile and the largest of many presses and releases.

#include <X11/keysym.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "directx8_services/directx8.h"
#include "directx8_services/testing/keyboard_events.h"
#include "platform/forms/testing/offscreen.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/harness/x_windows.h"

int main() {
    using Clock = std::chrono::steady_clock;
    e2e::XSession session;
    Display* display = session.Connection();
    e2e::OpenOtherApplicationWindow(display, "Other application", {20, 20, 200, 100});

    forms::testing::EnsureApplication();
    qputenv("DISPLAY", session.DisplayName().c_str());
    qunsetenv("WAYLAND_DISPLAY");
    auto dx = CreateDirectX8();
    dx8::testing::RecordingWindow window;
    Clock::time_point calledAt;
    window.duringCall = [&](std::int32_t) { calledAt = Clock::now(); };
    auto device = dx8::testing::OpenAcquiredKeyboard(*dx, window);

    constexpr int Changes = 400;
    std::vector<double> microseconds;
    for (int change = 0; change < Changes; ++change) {
        const std::size_t before = window.calls.size();
        const Clock::time_point sentAt = Clock::now();
        if (change % 2 == 0) {
            e2e::PressKey(display, XK_a);
        } else {
            e2e::ReleaseKey(display, XK_a);
        }
        QTimer guard;
        guard.start(2000);
        while (window.calls.size() == before && guard.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (window.calls.size() == before) {
            std::fprintf(stderr, "no DXCallback within 2 s of key change %d\n", change);
            return 1;
        }
        microseconds.push_back(std::chrono::duration<double, std::micro>(calledAt - sentAt).count());
    }
    std::sort(microseconds.begin(), microseconds.end());
    std::printf("key change to DXCallback over %d changes: median %.0f us, 95th percentile %.0f us, max %.0f us\n",
                Changes, microseconds[Changes / 2], microseconds[Changes * 95 / 100], microseconds.back());
    return 0;
}
