// Trivane as a user sees it, in a private X server with openbox: its window, its close, keys typed
// into another application shown as pressed buttons, its start without XInput 2, and the keys of
// the kernel's keyboards on a Wayland desktop.

#include <X11/keysym.h>
#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros would replace.
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <vector>

#include "directx8_services/testing/scripted_input_devices.h"
#include "platform/runtime/testing/temporary_folder.h"
#include "tests/e2e/harness/counted_events.h"
#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/trivane_screen.h"

namespace {

using trivane_e2e::RunningTrivane;

// Motif window-manager hints: which functions and decorations the window asks for.
constexpr unsigned long MwmHintsFunctions = 1, MwmHintsDecorations = 2;
// These are bits of the property's second item, the functions, and the Decor bits below belong to
// its third. The two flags above sit in the first item and say which of the others count.
constexpr unsigned long MwmFuncMinimize = 8, MwmFuncMaximize = 16, MwmFuncClose = 32;
constexpr unsigned long MwmDecorTitle = 8, MwmDecorMenu = 16, MwmDecorMinimize = 32, MwmDecorMaximize = 64;

// On the 800 x 600 screen a centred client area of 540 x 158 starts at 130, 221: 130 + 270 = 400
// and 221 + 79 = 300. The margin of 1 leaves room for rounding.
TEST(Trivane, OpensCentredWithItsTitleClientSizeAndCloseBoxOnly) {
    RunningTrivane trivane(TRIVANE_PROGRAM);
    const e2e::Rect client = trivane.Client();
    EXPECT_EQ(client.width, 540);
    EXPECT_EQ(client.height, 158);
    EXPECT_NEAR(client.x + client.width / 2, 400, 1) << "centred across the 800 x 600 screen";
    EXPECT_NEAR(client.y + client.height / 2, 300, 1) << "centred down the screen";
    EXPECT_EQ(e2e::WindowTitle(trivane.Connection(), trivane.MainWindow()), "Trivane - Keyboard");

    // The items are the flags, the functions and the decorations, in that order; the size is
    // asserted first because the checks below index all three.
    const auto hints = e2e::CardinalProperty(trivane.Connection(), trivane.MainWindow(), "_MOTIF_WM_HINTS");
    ASSERT_GE(hints.size(), 3u);
    // A window manager heeds each mask only when its flag is set, so without both flags the bits
    // checked below would mean nothing.
    ASSERT_EQ(hints[0] & (MwmHintsFunctions | MwmHintsDecorations), MwmHintsFunctions | MwmHintsDecorations);
    EXPECT_TRUE(hints[1] & MwmFuncClose);
    EXPECT_FALSE(hints[1] & (MwmFuncMinimize | MwmFuncMaximize));
    EXPECT_EQ(hints[2] & (MwmDecorTitle | MwmDecorMenu), MwmDecorTitle | MwmDecorMenu);
    EXPECT_FALSE(hints[2] & (MwmDecorMinimize | MwmDecorMaximize));

    Display* display = trivane.Connection();
    const auto state = e2e::CardinalProperty(display, trivane.MainWindow(), "_NET_WM_STATE");
    EXPECT_EQ(std::count(state.begin(), state.end(), XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False)), 0)
        << "the window has a task-bar button";
    EXPECT_EQ(e2e::CardinalProperty(display, trivane.MainWindow(), "_NET_WM_WINDOW_TYPE"),
              std::vector<unsigned long>{XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False)});

    // Read as plain numbers, items 5 and 6 are the minimum width and height, 7 and 8 the maximum.
    // Where minimum and maximum are equal, the user cannot resize the window.
    const auto normalHints = e2e::CardinalProperty(trivane.Connection(), trivane.MainWindow(), "WM_NORMAL_HINTS");
    ASSERT_GE(normalHints.size(), 9u);
    EXPECT_EQ(normalHints[5], 540u) << "minimum width";
    EXPECT_EQ(normalHints[7], 540u) << "maximum width: the border is fixed";
    EXPECT_EQ(normalHints[6], 158u);
    EXPECT_EQ(normalHints[8], 158u);
}

// WM_NORMAL_HINTS' flags (ICCCM 4.1.2.3): who chose the position.
constexpr unsigned long UserPosition = 1, ProgramPosition = 4;

// The window's frame, the window manager's decoration included, in root coordinates.
e2e::Rect FrameRect(Display* display, Window window) {
    const e2e::Rect client = e2e::ClientRect(display, window);
    const auto extents = e2e::CardinalProperty(display, window, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
    // Without the four extents there is no known decoration to add, so the client area stands for
    // the frame.
    if (extents.size() != 4) return client;
    // A client area of 540 x 158 at 130, 221 with extents 1, 1, 20, 5 gives a frame of 542 x 183
    // at 129, 201. The casts keep the subtraction signed, so a frame beyond the left or top edge
    // comes out negative instead of huge.
    return {client.x - static_cast<int>(extents[0]), client.y - static_cast<int>(extents[2]),
            client.width + static_cast<int>(extents[0] + extents[1]),
            client.height + static_cast<int>(extents[2] + extents[3])};
}

// Trivane started on the session's X server, with its window once it is viewable (0 if it never is).
struct StartedTrivane {
    // Kept also when no window came, so that a test can still print what the program wrote to its
    // error output.
    std::unique_ptr<e2e::ChildProcess> program;
    Window window = 0;
};
// It reports no failure itself: a caller must check that the window is not 0 before using it. The
// environment holds Qt to its X11 platform, so the window can be found through the session's
// connection.
StartedTrivane StartTrivane(const e2e::XSession& session, const std::vector<std::string>& arguments = {}) {
    StartedTrivane started{session.Start(TRIVANE_PROGRAM, {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY="}, arguments)};
    if (const auto window = e2e::WaitForWindow(session.Connection(), trivane_e2e::MainTitle)) started.window = *window;
    return started;
}

// The screen of 1280 is split into two monitors of 640, so the right one's centre lies at 640 +
// 320 = 960. Once that monitor is gone, the centre to reach is 320.
TEST(Trivane, OpensCentredOnThePrimaryMonitorTheRightOneOfTwoAndGoesToTheOtherWhenItIsUnplugged) {
    e2e::XSession session({.width = 1280, .height = 480, .twoMonitors = true});
    const StartedTrivane trivane = StartTrivane(session);
    ASSERT_NE(trivane.window, 0u) << trivane.program->StandardError();
    const e2e::Rect client = e2e::ClientRect(session.Connection(), trivane.window);
    EXPECT_NEAR(client.x + client.width / 2, 640 + 320, 1) << "centred across the right monitor";
    EXPECT_NEAR(client.y + client.height / 2, 240, 1);

    // This removes the monitor from the X server's list, and the exit status of 0 is checked first
    // so that a failed command is not taken for a window that did not move.
    auto xrandr = session.Start("/usr/bin/xrandr", {}, {"--delmonitor", "RIGHT"});
    ASSERT_EQ(xrandr->WaitForExit(), 0) << xrandr->StandardError();
    // Reads the position afresh on each call, since the window moves some time after xrandr has
    // ended.
    const auto centreX = [&] {
        const e2e::Rect now = e2e::ClientRect(session.Connection(), trivane.window);
        return now.x + now.width / 2;
    };
    EXPECT_TRUE(e2e::WaitUntil([&] { return std::abs(centreX() - 320) <= 1; }))
        << "centred on the monitor left: " << centreX();
    EXPECT_TRUE(trivane.program->IsRunning()) << trivane.program->StandardError();
}

// Centred on 1280 x 1024, the client area spans 370 to 910 across and 433 to 591 down, so it
// crosses both the right and the bottom edge of a 640 x 480 screen. The test then expects it
// centred anew, not merely pushed back inside.
TEST(Trivane, OpensCentredAtAProgramsPositionAndComesBackWhenTheScreenShrinksAwayFromIt) {
    e2e::XSession session({.width = 1280, .height = 1024, .resizable = true});
    Display* display = session.Connection();
    const StartedTrivane trivane = StartTrivane(session);
    ASSERT_NE(trivane.window, 0u) << trivane.program->StandardError();
    const Window window = trivane.window;
    const e2e::Rect client = e2e::ClientRect(display, window);
    EXPECT_NEAR(client.x + client.width / 2, 640, 1);
    EXPECT_NEAR(client.y + client.height / 2, 512, 1);
    // Keeps only the two position flags of the first item; a window without the property counts as
    // having neither.
    const auto positionChosenBy = [&] {
        const auto hints = e2e::CardinalProperty(display, window, "WM_NORMAL_HINTS");
        return hints.empty() ? 0 : hints[0] & (UserPosition | ProgramPosition);
    };
    // The comparison is for equality, so it fails too when both flags are set: the user's flag
    // must be absent, not just the program's present.
    EXPECT_TRUE(e2e::WaitUntil([&] { return positionChosenBy() == ProgramPosition; }))
        << "the position is the program's, not the user's: flags " << positionChosenBy();

    auto xrandr = session.Start("/usr/bin/xrandr", {}, {"-s", "640x480"});
    ASSERT_EQ(xrandr->WaitForExit(), 0) << xrandr->StandardError();
    // Measures the frame and not the client area, since a window whose client area fits can still
    // have its title bar above the top edge.
    const auto onTheScreen = [&] {
        const e2e::Rect frame = FrameRect(display, window);
        return frame.x >= 0 && frame.y >= 0 && frame.x + frame.width <= 640 && frame.y + frame.height <= 480;
    };
    EXPECT_TRUE(e2e::WaitUntil(onTheScreen))
        << "the whole window, title bar included, is on the screen again: " << trivane.program->StandardError();
    const e2e::Rect moved = e2e::ClientRect(display, window);
    EXPECT_NEAR(moved.x + moved.width / 2, 320, 1) << "centred again";
    EXPECT_NEAR(moved.y + moved.height / 2, 240, 1);
    // The move sets the hints anew, so the flags are checked a second time; a position marked as
    // the user's would pass the checks of the place above.
    EXPECT_TRUE(e2e::WaitUntil([&] { return positionChosenBy() == ProgramPosition; }))
        << "the program's position again after the move: flags " << positionChosenBy();
    EXPECT_TRUE(trivane.program->IsRunning()) << trivane.program->StandardError();
}

// Trivane runs twice, without arguments and with options that Qt itself would take, and the two
// pictures must match pixel for pixel.
TEST(Trivane, TakesNoCommandLineNotEvenQtsOwnOptions) {
    const std::string styleSheet = ::testing::TempDir() + "trivane-red.qss";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before any Trivane starts.
    std::ofstream(styleSheet) << "QWidget { background: red; }";
    e2e::XSession session({.width = 800, .height = 600});
    Display* display = session.Connection();
    // The window's face once painted, as Trivane shows it when started with these arguments.
    const auto windowAsShown = [&](const std::vector<std::string>& arguments) {
        const StartedTrivane trivane = StartTrivane(session, arguments);
        if (trivane.window == 0) {
            // A fatal assertion cannot be used in a lambda that returns a value, so the failure is
            // recorded here and an empty image returned.
            ADD_FAILURE() << "no window on the X server: " << trivane.program->StandardError();
            return e2e::Image{};
        }
        const e2e::Rect client = e2e::ClientRect(display, trivane.window);
        // A strip of 190 x 30 at the top right, where the window shows its bare face and no key.
        // It tells when painting is done, and a red style sheet would show there.
        const e2e::Rect rightOfTheFunctionKeys{client.x + 350, client.y, client.width - 350, 30};
        // A window can be viewable before it is painted; a capture taken too early would differ
        // between the runs for no reason of the options.
        EXPECT_TRUE(e2e::WaitUntil([&] {
            return e2e::Capture(display, rightOfTheFunctionKeys).AllNear(e2e::QtWindowFace, 16);
        })) << "painted in Qt's own face";
        const e2e::Image face = e2e::Capture(display, client);
        // Each run ends before the next begins, so the second window is neither covered by the
        // first nor mistaken for it.
        e2e::RequestClose(display, trivane.window);
        EXPECT_EQ(trivane.program->WaitForExit(), 0) << trivane.program->StandardError();
        return face;
    };
    const e2e::Image plain = windowAsShown({});
    // Each option would show if Qt took it: a mirrored layout, no window on the X server at all, a
    // red background, or another style's buttons.
    const e2e::Image withOptions =
        windowAsShown({"-reverse", "-platform", "offscreen", "-stylesheet", styleSheet, "-style", "windows"});
    ASSERT_EQ(withOptions.width, plain.width);
    ASSERT_EQ(withOptions.height, plain.height);
    EXPECT_TRUE(withOptions.pixels == plain.pixels) << "the same window, left to right, in the same style";
}

TEST(Trivane, ACloseFromTheWindowManagerEndsItWithStatusZero) {
    RunningTrivane trivane(TRIVANE_PROGRAM);
    e2e::RequestClose(trivane.Connection(), trivane.MainWindow());
    const auto status = trivane.Program().WaitForExit();
    // An empty status means the wait ended with the program still running, so the test must stop
    // before it reads the value.
    ASSERT_TRUE(status.has_value()) << "Trivane is still running";
    EXPECT_EQ(*status, 0) << trivane.Program().StandardError();
}

// How many ticks of Trivane's key timer a test watches for a change that must not come.
constexpr int SeveralTimerTicks = 4;

TEST(Trivane, AnotherProgramDestroyingItsWindowEndsItWithOneLineAndStatusOne) {
    RunningTrivane trivane(TRIVANE_PROGRAM);
    XDestroyWindow(trivane.Connection(), trivane.MainWindow());
    // Waits until the server has handled the request; otherwise it could still lie in this
    // connection's buffer while the test waits for the program to end.
    XSync(trivane.Connection(), False);
    EXPECT_EQ(trivane.Program().WaitForExit(), 1) << trivane.Program().StandardError();
    const std::string said = trivane.Program().StandardError();
    const std::string destroyed = "Trivane: another program destroyed the window \"Trivane - Keyboard\"\n";
    // Other lines may come before it, but the message must start a line of its own and be the last
    // thing written.
    EXPECT_TRUE(said == destroyed || said.ends_with("\n" + destroyed)) << "its last line, whole: " << said;
    EXPECT_EQ(said.find("XCB error"), std::string::npos) << "no error of later requests on the window: " << said;
}

struct HeldKeys {
    const char* name;
    std::vector<KeySym> keys;  // pressed in this order
    // Scan codes, not key symbols. The set holds at most one code, since only the highest held key
    // looks pressed, and is empty for a key that the window does not show.
    std::set<int> looksPressed;
};

TEST(Trivane, KeysTypedIntoAnotherApplicationShowTheHighestHeldKeyPressed) {
    // The highest scan code wins, whatever the order of pressing: left Shift (42) over A (30),
    // right Ctrl (157) over left Ctrl (29), the left arrow (203) over the up arrow (200).
    const HeldKeys cases[] = {
        {"A", {XK_a}, {30}},
        {"LeftShiftAndA", {XK_Shift_L, XK_a}, {42}},
        {"LeftAndRightCtrl", {XK_Control_L, XK_Control_R}, {157}},
        {"UpAndLeftArrows", {XK_Up, XK_Left}, {203}},
        {"PrintScreen", {XK_Print}, {}},
    };
    // Counting the timer's ticks lets the test wait for a number of them instead of a fixed time,
    // so a slow machine does not cut the watch short.
    const auto ticks = e2e::CountedEvents::TimerTicks(trivane_e2e::KeyTimerInterval);
    RunningTrivane trivane(TRIVANE_PROGRAM, {.environment = ticks.Settings(), .preloads = {ticks.Library()}});
    Display* display = trivane.Connection();
    ASSERT_TRUE(trivane.KeysLookingPressedWhenIdle().empty()) << "no visible key looks pressed while no key is held";

    for (const HeldKeys& held : cases) {
        SCOPED_TRACE(held.name);
        // The keys must go to the other window, or the test would not show that Trivane sees keys
        // while it lacks the focus.
        ASSERT_EQ(e2e::FocusedWindow(display), trivane.OtherWindow()) << "typed into the other application";
        for (KeySym key : held.keys) e2e::PressKey(display, key);
        // With no key expected, a wait would succeed at once and prove nothing; for Print Screen
        // the check after the ticks does the work.
        if (!held.looksPressed.empty()) {
            EXPECT_TRUE(trivane.WaitForPressed(held.looksPressed)) << "still pressed: " << [&] {
                std::string list;
                for (int code : trivane.KeysLookingPressed()) list += std::to_string(code) + " ";
                return list;
            }();
        }
        // Nothing else changes while the keys are held, over several ticks of the timer.
        ASSERT_TRUE(ticks.WaitForMore(SeveralTimerTicks, [&] { return !trivane.Program().IsRunning(); }))
            << trivane.Program().StandardError();
        // Checked again after the ticks, which catches a key that showed briefly and then came up,
        // or a second one that joined it.
        EXPECT_EQ(trivane.KeysLookingPressed(), held.looksPressed);

        // All keys come up before the next case. A left arrow still held, for one, would show in
        // the Print Screen case, which expects none.
        for (KeySym key : held.keys) e2e::ReleaseKey(display, key);
        EXPECT_TRUE(trivane.WaitForPressed({}));
    }
    EXPECT_TRUE(trivane.Program().IsRunning()) << trivane.Program().StandardError();
}

// The scan codes of the keys that the X server holds down now, for keys of the main block, where
// the X key code is the kernel's code plus 8 and the kernel's code is the scan code.
std::set<int> HeldScanCodes(Display* display) {
    // One bit for each of the 256 key codes, 32 bytes of 8 bits.
    char keys[32];
    XQueryKeymap(display, keys);
    std::set<int> held;
    // X key codes begin at 8. The A key has code 38, which is byte 4, bit 6, and gives scan code
    // 30.
    for (int code = 8; code < 256; ++code) {
        if (keys[code / 8] & (1 << (code % 8))) held.insert(code - 8);
    }
    return held;
}

// The test keeps its own list of held keys, compares its size with what the server holds once the
// storm is over, and only then asks what Trivane shows. A lost or reordered event would leave a
// wrong key pressed.
TEST(Trivane, AfterAStormOfTenThousandKeyEventsTheScreenShowsTheKeysReallyHeld) {
    const KeySym letters[] = {XK_q, XK_w, XK_e, XK_r, XK_t, XK_y, XK_u, XK_i, XK_o, XK_p, XK_a, XK_s, XK_d,
                              XK_f, XK_g, XK_h, XK_j, XK_k, XK_l, XK_z, XK_x, XK_c, XK_v, XK_b, XK_n, XK_m};
    RunningTrivane trivane(TRIVANE_PROGRAM);
    Display* display = trivane.Connection();
    ASSERT_TRUE(trivane.KeysLookingPressedWhenIdle().empty());
    ASSERT_EQ(e2e::FocusedWindow(display), trivane.OtherWindow());

    // Up to ten keys held at once, each released at a random moment, so in another order than
    // pressed; sent as fast as the connection takes them.
    std::mt19937 random(2026);
    // Holds each key at most once, as a key already down cannot be pressed again. The fixed seed
    // above makes every run send the same events.
    std::vector<KeySym> held;
    for (int event = 0; event < 10000; ++event) {
        // With nothing held it must press, and with ten held it must release; in between the
        // choice is even.
        const bool press = held.empty() || (held.size() < 10 && random() % 2 == 0);
        if (press) {
            KeySym key;
            // Draws until it finds a letter that is not held. This ends, since at most nine of the
            // 26 are held here.
            do key = letters[random() % std::size(letters)];
            while (std::find(held.begin(), held.end(), key) != held.end());
            held.push_back(key);
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
        } else {
            // The list is not empty here, because an empty one always leads to a press, so the
            // remainder is never taken by zero.
            const auto released = held.begin() + static_cast<long>(random() % held.size());
            // Sent before the erase, which makes the iterator invalid.
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, *released), False, CurrentTime);
            held.erase(released);
        }
        if (event % 100 == 0) XFlush(display);
    }
    // The server has handled all the events once this returns, so the key map read next is the
    // final one.
    XSync(display, False);

    const std::set<int> reallyHeld = HeldScanCodes(display);
    ASSERT_EQ(reallyHeld.size(), held.size()) << "the server holds the keys the storm left down";
    // After an even number of events the list could be empty, and then there would be no highest
    // key to take from the set below.
    ASSERT_FALSE(reallyHeld.empty());
    // The set is sorted, so its last element is the highest scan code.
    EXPECT_TRUE(trivane.WaitForPressed({*reallyHeld.rbegin()})) << "the highest held key shows pressed";
    for (const KeySym key : held) e2e::ReleaseKey(display, key);
    ASSERT_TRUE(HeldScanCodes(display).empty());
    EXPECT_TRUE(trivane.WaitForPressed({})) << "no key is stuck";
    EXPECT_TRUE(trivane.Program().IsRunning()) << trivane.Program().StandardError();
}

TEST(Trivane, WithoutXInput2ShowsOnlyItsErrorBoxAndEndsWithFailureAfterEnter) {
    e2e::XSession session(e2e::ScreenOptions{.width = 800, .height = 600});
    Display* display = session.Connection();
    const auto ticks = e2e::CountedEvents::TimerTicks(trivane_e2e::KeyTimerInterval);
    // Both libraries go into one preload list: the one that takes XInput 2 away and the one that
    // counts the timer's ticks.
    std::vector<std::string> environment = e2e::PreloadEnvironment({TRIVANE_NO_XINPUT_LIBRARY, ticks.Library()});
    environment.insert(environment.end(), ticks.Settings().begin(), ticks.Settings().end());
    environment.insert(environment.end(), {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY="});
    auto program = session.Start(TRIVANE_PROGRAM, environment);

    const auto box = e2e::WaitForWindow(display, "Trivane");
    ASSERT_TRUE(box.has_value()) << "no box titled Trivane: " << program->StandardError();
    // The box waits while the timer ticks; no other window appears meanwhile.
    EXPECT_TRUE(ticks.WaitForMore(SeveralTimerTicks, [&] { return !program->IsRunning(); })) << "the timer ticks";
    EXPECT_FALSE(e2e::WindowExists(display, trivane_e2e::MainTitle)) << "frmMain is never mapped";
    EXPECT_TRUE(program->IsRunning()) << "the box waits for the user";
    EXPECT_NE(program->StandardError().find("XInput"), std::string::npos) << program->StandardError();

    // Enter goes to the window with the focus, so the test waits until the box has it before it
    // taps the key.
    e2e::Activate(display, *box);
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::FocusedWindow(display) == *box; }));
    e2e::TapKey(display, XK_Return);
    const auto status = program->WaitForExit();
    ASSERT_TRUE(status.has_value()) << "Trivane is still running after Enter";
    EXPECT_NE(*status, 0);
    EXPECT_FALSE(e2e::WindowExists(display, trivane_e2e::MainTitle));
}

TEST(Trivane, AWaylandDisplayLeftOverOnAnX11DesktopReadsTheXServersKeyboardAndAdvisesNothing) {
    // No device is plugged in here, so a key that shows pressed can only have come from the X
    // server.
    dx8::testing::InputDeviceFolder noDevices;
    // Mode 0700, as a session's runtime folder.
    const rt::testing::TemporaryFolder runtime("left-over-session");
    trivane_e2e::Setting leftOver = trivane_e2e::FakeKeyboards(noDevices.Folder());
    // The variables speak of a Wayland session, but the test puts no socket in the runtime folder,
    // so nothing answers under that name. The empty platform setting leaves the choice to the
    // program.
    leftOver.environment.insert(leftOver.environment.end(),
                                {"WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR=" + runtime.Path(),
                                 "XDG_SESSION_TYPE=wayland", "QT_QPA_PLATFORM="});
    RunningTrivane trivane(TRIVANE_PROGRAM, leftOver);
    e2e::PressKey(trivane.Connection(), XK_a);
    EXPECT_TRUE(trivane.WaitForPressed({30})) << "the X server's keyboard";
    e2e::ReleaseKey(trivane.Connection(), XK_a);
    EXPECT_TRUE(trivane.WaitForPressed({}));
    // Neither the advice about usermod nor a warning that keys will not show may appear, since the
    // X server's keyboard works.
    const std::string said = trivane.Program().StandardError();
    EXPECT_EQ(said.find("usermod"), std::string::npos) << said;
    EXPECT_EQ(said.find("will not show"), std::string::npos) << said;
}

TEST(Trivane, OnWaylandShowsTheKeysOfTheKernelsKeyboardsInAWindowPlacedOnTheXServer) {
    dx8::testing::InputDeviceFolder devices;
    devices.Plug("event0", dx8::testing::KeyboardDescription("Laptop keyboard"));
    devices.Plug("event1", dx8::testing::KeyboardDescription("USB keyboard"));
    devices.Plug("event2", dx8::testing::MouseDescription());
    RunningTrivane trivane(TRIVANE_PROGRAM, trivane_e2e::WaylandWithFakeKeyboards(devices.Folder()));
    const e2e::Rect client = trivane.Client();
    EXPECT_NEAR(client.x + client.width / 2, 400, 1) << "centred: the window went to the X server";
    ASSERT_TRUE(trivane.KeysLookingPressedWhenIdle().empty());

    devices.Press("event1", KEY_A);
    EXPECT_TRUE(trivane.WaitForPressed({30}));
    // The kernel's code for this key is 97, but Trivane shows it as scan code 157. It lies above
    // A's 30, which stays held on the other keyboard.
    devices.Press("event0", KEY_RIGHTCTRL);
    EXPECT_TRUE(trivane.WaitForPressed({157})) << "the highest held key of both keyboards";
    devices.Release("event0", KEY_RIGHTCTRL);
    devices.Release("event1", KEY_A);
    EXPECT_TRUE(trivane.WaitForPressed({}));

    EXPECT_TRUE(trivane.Program().IsRunning());
    const std::string said = trivane.Program().StandardError();
    EXPECT_EQ(said.find("will not show"), std::string::npos) << said;
    EXPECT_EQ(said.find("platform plugin"), std::string::npos) << "the X server's platform is tried first: " << said;
    EXPECT_EQ(said.find("scripted input devices"), std::string::npos)
        << "every request to the devices was answered: " << said;
}

TEST(Trivane, OnWaylandAKeypadAloneShowsAndUnpluggingTheLastKeyboardBringsItsKeysUp) {
    dx8::testing::InputDeviceFolder devices;
    devices.Plug("event0", dx8::testing::KeypadDescription());
    devices.Plug("event1", dx8::testing::MediaKeysDescription());
    devices.Plug("event2", dx8::testing::MouseDescription());
    RunningTrivane trivane(TRIVANE_PROGRAM, trivane_e2e::WaylandWithFakeKeyboards(devices.Folder()));
    ASSERT_TRUE(trivane.KeysLookingPressedWhenIdle().empty());

    devices.Press("event0", KEY_KP7);
    EXPECT_TRUE(trivane.WaitForPressed({71})) << "keypad 7";
    // The key is never released, so only the loss of the device can bring it up.
    devices.Unplug("event0");
    EXPECT_TRUE(trivane.WaitForPressed({})) << "the key held on the unplugged keypad comes up";

    auto held = dx8::testing::KeyboardDescription();
    // The A key is down before the keyboard is plugged in and no press follows, so Trivane must
    // learn of it from the keyboard's state, not from an event.
    held.held = {KEY_A};
    devices.Plug("event3", held);
    EXPECT_TRUE(trivane.WaitForPressed({30})) << "a keyboard plugged in later is read";
    EXPECT_TRUE(trivane.Program().IsRunning()) << trivane.Program().StandardError();
}

TEST(Trivane, OnWaylandThousandsOfDeviceNodesUnderTheUsualDescriptorLimitLeaveTheToolkitItsDescriptors) {
    dx8::testing::InputDeviceFolder devices;
    constexpr int nodes = 3000;
    // The names run from event1000 to event3999, all of one length, so sorting them by name or by
    // number gives the same order.
    for (int number = 0; number < nodes; ++number)
        devices.Plug("event" + std::to_string(1000 + number), dx8::testing::KeyboardDescription());
    trivane_e2e::Setting setting = trivane_e2e::WaylandWithFakeKeyboards(devices.Folder());
    // Far fewer descriptors than the 3000 nodes, so the program cannot keep them all open and
    // still have some for its window and its connection.
    setting.descriptorLimit = 1024;
    RunningTrivane trivane(TRIVANE_PROGRAM, setting);

    devices.Press("event1000", KEY_A);
    EXPECT_TRUE(trivane.WaitForPressed({30})) << "a keyboard it keeps open is read";
    devices.Release("event1000", KEY_A);
    EXPECT_TRUE(trivane.WaitForPressed({}));
    EXPECT_TRUE(trivane.Program().IsRunning()) << trivane.Program().StandardError();
    const std::string said = trivane.Program().StandardError();
    EXPECT_NE(said.find("Trivane: kernel input: devices in /dev/input are left out: at most "), std::string::npos)
        << said;
    // The first and the last place found are the same only when the words occur once; the check
    // above has already ruled out that they are missing.
    EXPECT_EQ(said.find("left out"), said.rfind("left out")) << "said once: " << said;
}

}  // namespace
