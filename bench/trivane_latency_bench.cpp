// Key-to-screen latency of Trivane: from an XTest key press or release, sent while another
// application has the focus, to the pixels of that key's button changing on the X server. Prints
// the spread and the 99th percentile of many presses, and of their releases, and the verdicts on
// the targets (presses: median at most 5 ms, 99th percentile at most 20 ms; every release within
// one timer period, 120 ms), failing when one is missed.
//   trivane_latency_bench [PRESSES]

#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/trivane_screen.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Key {
    KeySym symbol;
    int scanCode;
};

// Polls only the key's rectangle, as fast as the server answers.
bool WaitUntilLooks(trivane_e2e::RunningTrivane& trivane, const trivane_e2e::KeyOnScreen& key, bool pressed,
                    Clock::time_point deadline) {
    while (trivane.LooksPressed(key) != pressed)
        if (Clock::now() > deadline) return false;
    return true;
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Report(const char* what, const std::vector<double>& milliseconds) {
    std::printf("key-to-screen latency of %zu %s\n", milliseconds.size(), what);
    bench::PrintSpread("latency", bench::SpreadOf(milliseconds), "ms");
    std::printf("  99th percentile: %.2f ms\n", bench::Percentile(milliseconds, 0.99));
}

}  // namespace

int main(int argc, char** argv) {
    const int presses = argc > 1 ? std::stoi(argv[1]) : 240;
    const Key keys[] = {{XK_a, 30}, {XK_s, 31}, {XK_d, 32}, {XK_j, 36}, {XK_k, 37},
                        {XK_l, 38}, {XK_q, 16}, {XK_p, 25}, {XK_z, 44}, {XK_m, 50}};
    trivane_e2e::RunningTrivane trivane(TRIVANE_PROGRAM);
    Display* display = trivane.Connection();

    std::vector<double> pressed;
    std::vector<double> released;
    for (int press = 0; press < presses; ++press) {
        const Key& key = keys[press % std::size(keys)];
        const trivane_e2e::KeyOnScreen& button = trivane.Key(key.scanCode);
        const Clock::time_point sentAt = Clock::now();
        e2e::PressKey(display, key.symbol);
        if (!WaitUntilLooks(trivane, button, true, sentAt + std::chrono::seconds(2))) {
            std::fprintf(stderr, "press %d: the button of scan code %d did not look pressed within 2 s\n", press,
                         key.scanCode);
            return 1;
        }
        pressed.push_back(MillisecondsSince(sentAt));
        const Clock::time_point releasedAt = Clock::now();
        e2e::ReleaseKey(display, key.symbol);
        if (!WaitUntilLooks(trivane, button, false, releasedAt + std::chrono::seconds(2))) {
            std::fprintf(stderr, "press %d: the button did not come up again within 2 s\n", press);
            return 1;
        }
        released.push_back(MillisecondsSince(releasedAt));
        // Presses a person could make: a few dozen a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Report("presses", pressed);
    bench::AtMost("median", bench::SpreadOf(pressed).median, 5, "ms");
    bench::AtMost("99th percentile", bench::Percentile(pressed, 0.99), 20, "ms");
    Report("releases", released);
    bench::AtMost("the longest", bench::SpreadOf(released).max, 120, "ms");
    return bench::ExitStatus();
}
