/*
 * Tests the harness itself, so that a failure in a program's test can be told from a failure of
 * the tools under it. Each test starts its own child process, X session or compositor and checks
 * what the helpers report against values known beforehand: an exit status, an injected key, a
 * window's pixels, the monitors' places, a screenshot's size.
 */
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/harness/monitors.h"
#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/wayland_session.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/harness/x_windows.h"

namespace {

// The shell's exit status and its error text are both fixed by the command. The second child would
// sleep for 30 seconds, so finding it ended right after Kill shows that Kill ended it.
TEST(Harness, ChildProcessGivesExitStatusAndStandardError) {
    e2e::ChildProcess child("/bin/sh", {"-c", "echo broken >&2; exit 3"}, {});
    EXPECT_EQ(child.WaitForExit(), 3);
    EXPECT_EQ(child.StandardError(), "broken\n");

    e2e::ChildProcess sleeper("/bin/sleep", {"30"}, {});
    EXPECT_TRUE(sleeper.IsRunning());
    sleeper.Kill();
    EXPECT_FALSE(sleeper.IsRunning());
}

// At a depth of 16 a colour channel has fewer than 8 bits, so this also runs Capture's scaling of
// channels to 0..255.
TEST(Harness, SessionFocusesWindowsDeliversKeysAndReadsPixels) {
    e2e::XSession session({.width = 320, .height = 240, .depth = 16});
    Display* display = session.Connection();
    const Window other = e2e::OpenOtherApplicationWindow(display, "Other application", {20, 20, 100, 80});
    ASSERT_EQ(e2e::FocusedWindow(display), other);

    e2e::TapKey(display, XK_a);
    XEvent event;
    // The check does not block and the key arrives through the server, so it is repeated until the
    // event is there.
    const bool pressed =
        e2e::WaitUntil([&] { return XCheckTypedWindowEvent(display, other, KeyPress, &event) == True; });
    EXPECT_TRUE(pressed) << "the focused window receives the injected key";

    const e2e::Rect inside = e2e::ClientRect(display, other);
    EXPECT_EQ(inside.width, 100);
    EXPECT_EQ(inside.height, 80);
    const e2e::Image white = e2e::Capture(display, inside);
    // The whole client area, 8000 pixels, must be white within 8 steps a channel.
    EXPECT_EQ(white.CountNear({255, 255, 255}, 8), 100 * 80);

    EXPECT_EQ(e2e::ReadClipboard(display), "") << "nobody owns the clipboard";
}

// Gives the lines that begin with `start`, without it and in their order: for "SDL ", the line
// "SDL 0,0 640x480" gives "0,0 640x480".
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (line.starts_with(start)) lines.push_back(line.substr(start.size()));
    }
    return lines;
}

// One X screen of 1280 x 480 split by RandR into two monitors of 640 x 480, the right one primary.
// Qt counts RandR 1.5 monitors; SDL 2.26 counts RandR outputs and may see one display where Qt
// sees two. The test shows what each sees, and holds Qt to the two monitors.
TEST(Harness, TwoMonitorsAreTwoRandRMonitorsTheRightOnePrimary) {
    e2e::XSession session({.width = 1280, .height = 480, .twoMonitors = true});
    const std::vector<e2e::Monitor> monitors = e2e::Monitors(session.Connection());
    ASSERT_EQ(monitors.size(), 2u);
    const e2e::Monitor primary = e2e::PrimaryMonitor(session.Connection());
    EXPECT_EQ(primary.name, "RIGHT");
    EXPECT_EQ(primary.area.x, 640);
    EXPECT_EQ(primary.area.width, 640);
    EXPECT_EQ(primary.area.height, 480);

    const auto views = session.Start(MONITOR_VIEWS, {"QT_QPA_PLATFORM=xcb"});
    // Waiting for the exit first makes sure that the program has printed its last line before the
    // text is read.
    ASSERT_EQ(views->WaitForExit(), 0) << views->StandardError();
    const std::string seen = views->StandardError();
    std::cout << "What the toolkits see on two monitors:\n" << seen;
    const std::vector<std::string> sdl = LinesStartingWith(seen, "SDL ");
    ASSERT_FALSE(sdl.empty()) << seen;
    // Either order will do, as the check is about the areas and not about how SDL numbers them.
    const bool sdlSeesTheMonitors = sdl == std::vector<std::string>{"0,0 640x480", "640,0 640x480"} ||
                                    sdl == std::vector<std::string>{"640,0 640x480", "0,0 640x480"};
    EXPECT_TRUE(sdlSeesTheMonitors || sdl == std::vector<std::string>{"0,0 1280x480"})
        << "SDL sees either the two monitors or one display of the whole screen: " << seen;
    std::vector<std::string> qt = LinesStartingWith(seen, "Qt ");
    // Sorted, so that the order in which Qt lists its screens does not matter; "0,0" sorts before
    // "640,0". The comparison also holds " primary" to the right screen alone.
    std::sort(qt.begin(), qt.end());
    EXPECT_EQ(qt, (std::vector<std::string>{"0,0 640x480", "640,0 640x480 primary"})) << seen;
}

TEST(Harness, WaylandCompositorsStartWithASocketAndShowTheirOutput) {
    for (const auto compositor : {e2e::Compositor::Weston, e2e::Compositor::Sway}) {
        e2e::WaylandSession session(compositor, 320, 240);
        struct stat socket {};
        ASSERT_EQ(stat(session.SocketPath().c_str(), &socket), 0) << e2e::NameOf(compositor);
        EXPECT_TRUE(S_ISSOCK(socket.st_mode)) << e2e::NameOf(compositor);
        // Checked just when the test runs as root; otherwise the socket would not belong to root
        // anyway.
        if (compositor == e2e::Compositor::Sway && geteuid() == 0) {
            EXPECT_NE(socket.st_uid, 0u) << "sway runs as an unprivileged user";
        }
        const e2e::Image shown = session.Screenshot();
        EXPECT_EQ(shown.width, 320) << e2e::NameOf(compositor);
        EXPECT_EQ(shown.height, 240) << e2e::NameOf(compositor);
        // Asked after the screenshot, so a compositor that dies while taking it fails the test.
        EXPECT_TRUE(session.CompositorRunning()) << session.CompositorLog();
    }
}

}  // namespace
