#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>

#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/harness/x_windows.h"

namespace {

using namespace std::chrono_literals;

TEST(Harness, ChildProcessGivesExitStatusAndStandardError) {
    e2e::ChildProcess child("/bin/sh", {"-c", "echo broken >&2; exit 3"}, {});
    EXPECT_EQ(child.WaitForExit(10s), 3);
    EXPECT_EQ(child.StandardError(), "broken\n");

    e2e::ChildProcess sleeper("/bin/sleep", {"30"}, {});
    EXPECT_FALSE(sleeper.WaitForExit(50ms).has_value());
    sleeper.Kill();
    EXPECT_FALSE(sleeper.IsRunning());
}

TEST(Harness, SessionFocusesWindowsDeliversKeysAndReadsPixels) {
    e2e::XSession session({.width = 320, .height = 240, .depth = 16});
    Display* display = session.Connection();
    const Window other = e2e::OpenOtherApplicationWindow(display, "Other application", {20, 20, 100, 80});
    ASSERT_EQ(e2e::FocusedWindow(display), other);

    e2e::TapKey(display, XK_a);
    XEvent event;
    const bool pressed = e2e::WaitUntil(
        [&] { return XCheckTypedWindowEvent(display, other, KeyPress, &event) == True; }, 5s);
    EXPECT_TRUE(pressed) << "the focused window receives the injected key";

    const e2e::Rect inside = e2e::ClientRect(display, other);
    EXPECT_EQ(inside.width, 100);
    EXPECT_EQ(inside.height, 80);
    const e2e::Image white = e2e::Capture(display, inside);
    EXPECT_EQ(white.CountNear({255, 255, 255}, 8), 100 * 80);

    EXPECT_EQ(e2e::ReadClipboard(display), "") << "nobody owns the clipboard";
}

}  // namespace
