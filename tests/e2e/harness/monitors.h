#pragma once
// The monitors of an X screen as RandR 1.5 describes them, and the split of one Xvfb screen into
// two monitors side by side, as a desktop with two monitors of one X screen has them.

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "tests/e2e/harness/x_windows.h"

namespace e2e {

struct Monitor {
    std::string name;
    Rect area;
    bool primary = false;
};

// The screen's monitors, in the server's order.
std::vector<Monitor> Monitors(Display* display);
// The primary monitor; the first one when none is marked primary.
Monitor PrimaryMonitor(Display* display);

// Splits the screen into a left and a right monitor of half its width each, the right one primary.
// What `xrandr --setmonitor` does: the left one takes the screen's output, so that the server's
// own monitor for that output goes.
void SplitIntoTwoMonitors(Display* display);

}  // namespace e2e
