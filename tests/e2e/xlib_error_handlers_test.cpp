/*
 * Checks which X errors end the program with a message and which go to the owner of a watched
 * connection or resource. Each case forks a child that connects, installs handlers or watches,
 * provokes a loss or a BadWindow, and is judged by its exit code and what it wrote to stderr.
 * Connecting resets the process-wide handlers, so it has to come before any handler or watch is
 * set up.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>

// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "platform/runtime/program.h"
#include "platform/x11/xlib_error_handlers.h"
#include "tests/e2e/harness/x_session.h"

namespace {

// Each case runs in a child forked from a test process that never took the handlers, as a
// program that starts; the X server is the parent's.
class XlibErrorHandlersDeathTest : public testing::Test {
protected:
    void SetUp() override {
        // In this style the child carries on from the fork instead of running the test binary
        // anew, so it uses the fixture's running server and the program name set here.
        GTEST_FLAG_SET(death_test_style, "fast");
        rt::SetProgramName("Tester");
    }

    // A connection with Xlib's own handlers in place, not the harness's.
    Display* Connect() const {
        Display* display = XOpenDisplay(session.DisplayName().c_str());
        // Null restores Xlib's default handlers. They belong to the process, not to one display,
        // so a later call would also undo handlers set for an earlier connection.
        XSetErrorHandler(nullptr);
        XSetIOErrorHandler(nullptr);
        return display;
    }
    static void LoseTheConnection(Display* display) {
        // The descriptor stays open but carries nothing more, so Xlib meets the loss in the XSync
        // that follows.
        shutdown(ConnectionNumber(display), SHUT_RDWR);
        XSync(display, False);
    }
    static void DestroyAWindowThatIsNot(Display* display) {
        XDestroyWindow(display, 0x7FFFFFF);
        // XDestroyWindow has no reply; the round trip brings its error in before the next
        // statement runs.
        XSync(display, False);
    }

    e2e::XSession session{e2e::ScreenOptions{.windowManager = false}};
};

TEST_F(XlibErrorHandlersDeathTest, ALostServerOrAFailedRequestEndsTheProgramSayingWhat) {
    // A block that ran to its end would fail the test, so the handlers must end the program inside
    // the helper's XSync.
    EXPECT_EXIT(
        {
            Display* display = Connect();
            x11::OwnErrorHandlers();
            LoseTheConnection(display);
        },
        testing::ExitedWithCode(1), "Tester: lost the connection to the X server :[0-9]+; it was closed or shut down");
    // Request 4 is DestroyWindow in the core X protocol.
    EXPECT_EXIT(
        {
            Display* display = Connect();
            x11::OwnErrorHandlers();
            DestroyAWindowThatIsNot(display);
        },
        testing::ExitedWithCode(1), "Tester: X error: BadWindow.* \\(request 4\\.0 on resource 0x7ffffff\\)");
}

TEST_F(XlibErrorHandlersDeathTest, TheLossOfAWatchedConnectionReturnsToItsOwner) {
    // Exit code 0 shows both that control came back after the loss and that the callback got this
    // very connection; 2 would mean it did not.
    EXPECT_EXIT(
        {
            Display* display = Connect();
            static Display* lost = nullptr;
            x11::WatchForLoss(
                display, [](Display* gone, void*) { lost = gone; }, nullptr);
            LoseTheConnection(display);
            std::_Exit(lost == display ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(XlibErrorHandlersDeathTest, AnErrorAboutAWatchedResourceGoesToItsOwnerAndThoseAfterItArePassedOver) {
    // XAllocID gives an id from this client's own range for which no window was made. The watch is
    // on another id, so the error still ends the program.
    EXPECT_EXIT(
        {
            Display* display = Connect();
            static int seen = 0;
            static int step = 1;
            x11::WatchResource(
                display, 0x7FFFFFE, [](void* context) { seen += *static_cast<int*>(context); }, &step);
            XDestroyWindow(display, XAllocID(display));  // about another resource of this client, before the loss
            XSync(display, False);
        },
        testing::ExitedWithCode(1), "Tester: X error: BadWindow");
    // The first error adds 1 through the context pointer, and the next two leave the count alone.
    // Once the watch is stopped, the same request ends the program, so "seen 1" comes directly
    // before the error message.
    EXPECT_EXIT(
        {
            Display* display = Connect();
            static int seen = 0;
            static int step = 1;
            x11::WatchResource(
                display, 0x7FFFFFF, [](void* context) { seen += *static_cast<int*>(context); }, &step);
            DestroyAWindowThatIsNot(display);
            XDestroyWindow(display, 0x7FFFFFE);  // what follows from the loss
            DestroyAWindowThatIsNot(display);
            XSync(display, False);
            x11::StopWatchingResource(display, 0x7FFFFFF);
            std::fprintf(stderr, "seen %d\n", seen);
            DestroyAWindowThatIsNot(display);
        },
        testing::ExitedWithCode(1), "seen 1\nTester: X error: BadWindow");
}

// The frame's id comes from the second client's range, unlike the XAllocID case above, where the
// error is fatal. Syncing that client first makes sure the frame is gone before the other
// connection asks about it. The anchored pattern also rules out any further message.
TEST_F(XlibErrorHandlersDeathTest, ABadWindowAboutAnotherClientsWindowIsPassedOverUntilTheWatchedOneIsLost) {
    EXPECT_EXIT(
        {
            Display* display = Connect();
            Display* other = Connect();
            // As the window manager's frame around the watched window: asked for as its parent a
            // moment before, and destroyed with it.
            const Window frame = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
            XDestroyWindow(other, frame);
            XSync(other, False);
            static int seen = 0;
            x11::WatchResource(
                display, 0x7FFFFFF, [](void*) { ++seen; }, nullptr);
            int x = 0;
            int y = 0;
            Window child = 0;
            XTranslateCoordinates(display, frame, DefaultRootWindow(display), 0, 0, &x, &y, &child);
            XSync(display, False);
            std::fprintf(stderr, "seen %d\n", seen);
            DestroyAWindowThatIsNot(display);  // the watched window's own error
            std::fprintf(stderr, "seen %d\n", seen);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "^seen 0\nseen 1\n$");
}

// The counting handler is set after connecting, which would have reset it, and before
// OwnErrorHandlers. Exit code 0 means it received the error exactly once.
TEST_F(XlibErrorHandlersDeathTest, TheHandlersSetBeforeKeepTheirConnections) {
    EXPECT_EXIT(
        {
            Display* display = Connect();
            static int seen = 0;
            XSetErrorHandler([](Display*, XErrorEvent*) { return ++seen, 0; });
            x11::OwnErrorHandlers();
            DestroyAWindowThatIsNot(display);
            std::_Exit(seen == 1 ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
