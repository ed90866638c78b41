// How long a key change takes to reach DXCallback through a keyboard backend, with the keyboard
// device opened as Trivane opens it:
//   kernel  as on a Wayland desktop: a separate process writes each change into a fake device's
//           pipe, as the kernel would, and notes the time;
//   x11     in a private X server: each change is an XTest key event of a client of its own, sent
//           at the time noted.
// Prints the spread over the changes and their 99th percentile and, for the kernel backend, the
// verdicts on its targets (median at most 100 us, 99th percentile at most 1 ms), failing when one
// is missed.
//   trivane_callback_latency_bench kernel|x11 [CHANGES]

#include <X11/keysym.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "directx8_services/directx8.h"
#include "directx8_services/testing/keyboard_events.h"
#include "directx8_services/testing/scripted_input_devices.h"
#include "platform/forms/testing/offscreen.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/harness/x_windows.h"

namespace {

using Clock = std::chrono::steady_clock;

// Makes the key changes of one backend: Send makes change number `change`, SentAt gives the time
// it was sent, once its DXCallback has come.
class KeyChanges {
public:
    virtual ~KeyChanges() = default;
    virtual bool Send(int change) = 0;
    virtual bool SentAt(Clock::time_point& sentAt) = 0;
};

// Fake kernel keyboards standing in for /dev/input, and a writer process that, on each go byte,
// notes the time and writes the next change of A into the node.
class KernelKeyChanges : public KeyChanges {
public:
    explicit KernelKeyChanges(int changes) {
        devices_.StandInForDevInput();
        devices_.Plug("event0", dx8::testing::KeyboardDescription());
        setenv("WAYLAND_DISPLAY", "wayland-bench", 1);
        unsetenv("DISPLAY");
        int go[2], stamps[2];
        if (::pipe(go) != 0 || ::pipe(stamps) != 0) std::exit(1);
        writer_ = ::fork();
        if (writer_ < 0) std::exit(1);
        if (writer_ == 0) {
            ::close(go[1]);
            ::close(stamps[0]);
            WriteChanges(changes, go[0], stamps[1]);
        }
        ::close(go[0]);
        ::close(stamps[1]);
        go_ = go[1];
        stamps_ = stamps[0];
    }
    ~KernelKeyChanges() override {
        ::close(go_);
        ::close(stamps_);
        int status = 0;
        ::waitpid(writer_, &status, 0);
    }

    bool Send(int) override { return ::write(go_, "g", 1) == 1; }
    bool SentAt(Clock::time_point& sentAt) override {
        std::int64_t ticks = 0;
        if (::read(stamps_, &ticks, sizeof ticks) != sizeof ticks) return false;
        sentAt = Clock::time_point(Clock::duration(ticks));
        return true;
    }

private:
    [[noreturn]] void WriteChanges(int changes, int goFd, int stampFd) {
        for (int change = 0; change < changes; ++change) {
            char go = 0;
            if (::read(goFd, &go, 1) != 1) std::_Exit(1);
            const std::int64_t sentAt = Clock::now().time_since_epoch().count();
            devices_.Write(
                "event0", {dx8::testing::KeyEvent(KEY_A, change % 2 == 0 ? 1 : 0), dx8::testing::SynEvent(SYN_REPORT)});
            if (::write(stampFd, &sentAt, sizeof sentAt) != sizeof sentAt) std::_Exit(1);
        }
        std::_Exit(0);
    }

    dx8::testing::InputDeviceFolder devices_;
    pid_t writer_ = -1;
    int go_ = -1;
    int stamps_ = -1;
};

// A private X server whose focus is in another client's window, and XTest presses and releases
// of A.
class X11KeyChanges : public KeyChanges {
public:
    X11KeyChanges() {
        e2e::OpenOtherApplicationWindow(session_.Connection(), "Other application", {20, 20, 200, 100});
        setenv("DISPLAY", session_.DisplayName().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
    }

    bool Send(int change) override {
        sentAt_ = Clock::now();
        if (change % 2 == 0) {
            e2e::PressKey(session_.Connection(), XK_a);
        } else {
            e2e::ReleaseKey(session_.Connection(), XK_a);
        }
        return true;
    }
    bool SentAt(Clock::time_point& sentAt) override {
        sentAt = sentAt_;
        return true;
    }

private:
    e2e::XSession session_;
    Clock::time_point sentAt_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string backend = argc > 1 ? argv[1] : "";
    const int changes = argc > 2 ? std::stoi(argv[2]) : 400;
    if ((backend != "kernel" && backend != "x11") || changes < 1) {
        std::fprintf(stderr, "usage: trivane_callback_latency_bench kernel|x11 [CHANGES]\n");
        return 2;
    }
    std::unique_ptr<KeyChanges> keys;
    if (backend == "kernel") {
        keys = std::make_unique<KernelKeyChanges>(changes);
    } else {
        keys = std::make_unique<X11KeyChanges>();
    }

    forms::testing::EnsureApplication();
    auto dx = CreateDirectX8();
    dx8::testing::RecordingWindow window;
    Clock::time_point calledAt;
    window.duringCall = [&](std::int32_t) { calledAt = Clock::now(); };
    auto keyboard = dx8::testing::OpenAcquiredKeyboard(*dx, window);

    std::vector<double> microseconds;
    for (int change = 0; change < changes; ++change) {
        const std::size_t before = window.calls.size();
        if (!keys->Send(change)) return 1;
        const Clock::time_point limit = Clock::now() + std::chrono::seconds(2);
        forms::testing::RunEventsUntil([&] { return window.calls.size() > before || Clock::now() >= limit; });
        Clock::time_point sentAt;
        if (window.calls.size() == before || !keys->SentAt(sentAt)) {
            std::fprintf(stderr, "no DXCallback within 2 s of key change %d\n", change);
            return 1;
        }
        microseconds.push_back(std::chrono::duration<double, std::micro>(calledAt - sentAt).count());
    }

    std::printf("%s keyboard, key change to DXCallback over %d changes\n", backend.c_str(), changes);
    const bench::Spread spread = bench::SpreadOf(microseconds);
    const double p99 = bench::Percentile(microseconds, 0.99);
    bench::PrintSpread("latency", spread, "us", 0);
    std::printf("  99th percentile: %.0f us\n", p99);
    if (backend != "kernel") return 0;
    bench::AtMost("median", spread.median, 100, "us", 0);
    bench::AtMost("99th percentile", p99, 1000, "us", 0);
    return bench::ExitStatus();
}
