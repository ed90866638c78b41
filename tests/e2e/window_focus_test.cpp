// Whether a window holds the keyboard focus, followed from its focus events on a connection of
// its own against a private X server without a window manager: moves between the window and its
// child keep the focus, another client's keyboard grab takes it for as long as the grab lasts, and
// a focus change made meanwhile counts once the grab has ended.

// Before Xlib, whose macros (None, Bool) would rename the test library's own names.
#include <gtest/gtest.h>

#include <functional>

#include "platform/x11/window_focus.h"

#include "tests/e2e/harness/x_session.h"

namespace {

Window MappedWindow(Display* display, Window parent, int x) {
    const Window window = XCreateSimpleWindow(display, parent, x, 0, 50, 50, 0, 0, 0);
    XMapWindow(display, window);
    XSync(display, False);
    return window;
}

TEST(WindowFocus, KeepsTheFocusInsideTheWindowAndLosesItToAGrabUntilTheGrabEnds) {
    e2e::XSession session(e2e::ScreenOptions{.windowManager = false});
    Display* others = session.Connection();  // another client: it moves the focus and grabs
    Display* ours = XOpenDisplay(session.DisplayName().c_str());
    ASSERT_NE(ours, nullptr);
    const Window window = MappedWindow(ours, DefaultRootWindow(ours), 0);
    const Window child = MappedWindow(ours, window, 10);
    const Window elsewhere = MappedWindow(others, DefaultRootWindow(others), 100);

    x11::WindowFocus focus(ours, window);
    const auto held = [&] {
        XSync(others, False);
        XSync(ours, False);
        while (XPending(ours) > 0) {
            XEvent event;
            XNextEvent(ours, &event);
            focus.Follow(event);
        }
        return focus.Held();
    };
    EXPECT_FALSE(held()) << "the focus starts at the pointer's root";

    const auto focusOn = [&](Window target) { XSetInputFocus(others, target, RevertToParent, CurrentTime); };
    const struct {
        const char* step;
        std::function<void()> act;
        bool held;
    } steps[] = {
        {"the window", [&] { focusOn(window); }, true},
        {"its child", [&] { focusOn(child); }, true},
        {"back from the child", [&] { focusOn(window); }, true},
        {"another window", [&] { focusOn(elsewhere); }, false},
        {"the child from outside", [&] { focusOn(child); }, true},
        {"another client's grab",
         [&] { XGrabKeyboard(others, elsewhere, False, GrabModeAsync, GrabModeAsync, CurrentTime); }, false},
        {"another window while the grab lasts", [&] { focusOn(elsewhere); }, false},
        {"the window while the grab lasts", [&] { focusOn(window); }, false},
        {"the grab's end", [&] { XUngrabKeyboard(others, CurrentTime); }, true},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(held(), step.held) << step.step;
    }
    XCloseDisplay(ours);
}

}  // namespace
