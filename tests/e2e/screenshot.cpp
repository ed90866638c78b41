// Starts a program in a private X server with openbox, waits, and saves a screenshot:
//   e2e_screenshot PROGRAM OUT.png [SECONDS] [WIDTHxHEIGHTxDEPTH] [KEY-TO-HOLD]
// KEY-TO-HOLD is a key symbol name such as "a" or "Shift_L", held down while the picture is taken.

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/harness/x_session.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM OUT.png [SECONDS] [WIDTHxHEIGHTxDEPTH] [KEY-TO-HOLD]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 3 ? std::stod(argv[3]) : 2.0;
    e2e::ScreenOptions screen;
    if (argc > 4 && std::sscanf(argv[4], "%dx%dx%d", &screen.width, &screen.height, &screen.depth) != 3) {
        std::fprintf(stderr, "screen size must look like 640x480x16\n");
        return 2;
    }
    e2e::XSession session(screen);
    auto program = session.Start(argv[1]);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    KeySym held = NoSymbol;
    if (argc > 5) {
        held = XStringToKeysym(argv[5]);
        if (held == NoSymbol) {
            std::fprintf(stderr, "unknown key symbol %s\n", argv[5]);
            return 2;
        }
        e2e::PressKey(session.Connection(), held);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    e2e::SavePng(e2e::CaptureScreen(session.Connection()), argv[2]);
    if (held != NoSymbol) e2e::ReleaseKey(session.Connection(), held);
    if (!program->IsRunning()) {
        std::fprintf(stderr, "%s ended early:\n%s", argv[1], program->StandardError().c_str());
        return 1;
    }
    return 0;
}
