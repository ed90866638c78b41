// snowman as a user meets it, on a 640 x 480 screen at 16 bits per pixel: it takes the whole
// screen with the cursor hidden and shows the snowman and the flakes on black; Esc or the window
// manager's close ends it and gives the screen back; the system's keys keep working; a missing
// picture shows the error report.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/display/testing/bmp_files.h"
#include "tests/e2e/harness/counted_events.h"
#include "tests/e2e/harness/monitors.h"
#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/harness/x_windows.h"
#include "tests/e2e/snowman_screen.h"

namespace {

namespace fs = std::filesystem;

// zenity's box is shown where zenity is on PATH: without it, SDL's box.
const std::string WithoutZenity = "PATH=/nonexistent";

// How many frames a test watches for an end that must not come.
constexpr int SeveralFrames = 30;

// Presses Enter in snowman's error box once the box has the focus: a key pressed before goes to
// wherever the focus still is, and the box waits on.
void DismissTheBox(Display* display, Window box) {
    e2e::Activate(display, box);
    EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::HasFocusWithin(display, box); })) << "the box has the focus";
    e2e::TapKey(display, XK_Return);
}

using e2e::ScratchFolder;

class SnowmanTest : public testing::Test {
protected:
    explicit SnowmanTest(e2e::ScreenOptions options = {640, 480, 16, true}) : session(options) {}

    void Start(const std::string& path) {
        program = session.Start(path, presents.Environment());
        const auto found = e2e::WaitForWindow(display, "Form1");
        ASSERT_TRUE(found.has_value()) << program->StandardError();
        window = *found;
        // The window manager gives the new window the focus a moment after it shows; keys typed
        // before go to wherever the focus still is.
        ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::FocusedWindow(display) == window; })) << "snowman has the focus";
    }

    // Whether the program ended, the end of a wait for its presents.
    bool Ended() { return !program->IsRunning(); }

    e2e::XSession session;
    Display* display = session.Connection();
    const e2e::CountedEvents presents = e2e::CountedEvents::Presents();
    std::unique_ptr<e2e::ChildProcess> program;
    Window window = 0;
};

// The desktops snowman takes the screen of: with a window manager that makes windows full screen
// (openbox, and GNOME's mutter, a compositing one), with none, with one that ignores the request
// (twm), and on the primary one of two monitors, the right one, of one X screen.
struct Desktop {
    std::string name;
    e2e::ScreenOptions options;
};

void PrintTo(const Desktop& desktop, std::ostream* out) { *out << desktop.name; }

class SnowmanOnEveryDesktopTest : public SnowmanTest, public testing::WithParamInterface<Desktop> {
protected:
    SnowmanOnEveryDesktopTest() : SnowmanTest(GetParam().options) {}

    // Whether keys go to `shown`: it has the focus, or (twm, which follows the pointer, may set
    // it so) the focus follows the pointer and the pointer is over it.
    bool HasTheKeyboard(Window shown) {
        const Window focused = e2e::FocusedWindow(display);
        if (focused == shown) return true;
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int buttons = 0;
        return focused == PointerRoot &&
               XQueryPointer(display, session.Root(), &root, &child, &rootX, &rootY, &x, &y, &buttons) &&
               child == shown;
    }
};

TEST_P(SnowmanOnEveryDesktopTest, TakesThePrimaryMonitorShowsTheSnowfallHidesTheCursorAndEndsOnEsc) {
    const e2e::Rect monitor = e2e::PrimaryMonitor(display).area;
    ASSERT_EQ(monitor.width, 640);
    ASSERT_EQ(monitor.height, 480);
    Start(SNOWMAN_PATH);
    ASSERT_TRUE(e2e::WaitUntil([&] {
        const e2e::Rect client = e2e::ClientRect(display, window);
        return client.x == monitor.x && client.y == monitor.y && client.width == 640 && client.height == 480;
    })) << "the window covers the whole monitor at "
        << monitor.x << "," << monitor.y;

    const e2e::Image expected = e2e::LoadPicture(SNOWMAN_PICTURE);
    ASSERT_LE(expected.width, 640);
    ASSERT_LE(expected.height, 130);
    const e2e::Rect snowmanArea{monitor.x, monitor.y + e2e::SnowmanRow, expected.width, expected.height};
    // Flakes cover parts of the snowman; most of it shows.
    EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::ShowsTheSnowman(display, expected, monitor); }))
        << "the snowman with its top-left corner at (0, 350) of the monitor";
    // A compositing window manager (mutter) draws the window's first frames inset by a pixel,
    // scaled, its own background at the monitor's edges: the frame is read once the top corners,
    // the sky's, show the frame's black.
    EXPECT_TRUE(e2e::WaitUntil([&] {
        return e2e::Capture(display, {monitor.x, monitor.y, 1, 1}).AllNear({0, 0, 0}, 8) &&
               e2e::Capture(display, {monitor.x + monitor.width - 1, monitor.y, 1, 1}).AllNear({0, 0, 0}, 8);
    })) << "the frame reaches the monitor's top corners";
    // Every placement is read from one capture, with the same flakes over the snowman in each.
    const e2e::Image around =
        e2e::Capture(display, {snowmanArea.x, snowmanArea.y - 2, expected.width + 2, expected.height + 2});
    const auto matchingAt = [&](int dx, int dy) {
        return e2e::MatchingPixels(around.Crop({dx, 2 + dy, expected.width, expected.height}), expected);
    };
    const int atItsPlace = matchingAt(0, 0);
    for (const auto& [dx, dy] : {std::pair{2, 0}, std::pair{0, -2}})
        EXPECT_GT(atItsPlace, matchingAt(dx, dy)) << dx << "," << dy;
    const e2e::Image screen = e2e::Capture(display, monitor);
    e2e::SavePng(e2e::CaptureScreen(display), SCREENSHOT_FOLDER "/snowman_screen_" + GetParam().name + ".png");
    const e2e::Image sky = screen.Crop({0, 0, 640, e2e::SnowmanRow});
    EXPECT_GT(sky.CountNear({0, 0, 0}, 8), 640 * e2e::SnowmanRow * 9 / 10) << "a black background";
    EXPECT_GT(sky.CountNear({235, 240, 255}, 25), 80 * 3) << "flakes in the sky";

    EXPECT_EQ(XGrabKeyboard(display, session.Root(), False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess)
        << "snowman holds no keyboard grab";
    XUngrabKeyboard(display, CurrentTime);
    XSync(display, False);

    e2e::MovePointer(display, monitor.x + 320, monitor.y + 240);
    EXPECT_TRUE(e2e::WaitUntil([&] { return !e2e::CurrentCursor(display).anyVisiblePixel; }))
        << "the pointer is over the window, yet the cursor shows nothing";

    EXPECT_TRUE(e2e::WaitUntil([&] { return HasTheKeyboard(window); })) << "the window has the keyboard";
    e2e::TapKey(display, XK_Escape);
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
    EXPECT_TRUE(e2e::CurrentCursor(display).anyVisiblePixel) << "the cursor is back";
    EXPECT_FALSE(e2e::WindowExists(display, "Form1"));
}

// Taken out of full screen by the window manager, or moved and made smaller by another program, as
// a window manager racing the program's own requests can leave it: the window covers the monitor
// again, by itself.
TEST_P(SnowmanOnEveryDesktopTest, CoversTheMonitorAgainWhenItsWindowIsTakenOutOfFullScreenOrMoved) {
    const e2e::Rect monitor = e2e::PrimaryMonitor(display).area;
    Start(SNOWMAN_PATH);
    const auto coversTheMonitor = [&] {
        const e2e::Rect client = e2e::ClientRect(display, window);
        return client.x == monitor.x && client.y == monitor.y && client.width == monitor.width &&
               client.height == monitor.height;
    };
    ASSERT_TRUE(e2e::WaitUntil(coversTheMonitor));
    ASSERT_TRUE(presents.WaitForMore(3, [&] { return Ended(); })) << program->StandardError();
    e2e::LeaveFullScreen(display, window);
    XMoveResizeWindow(display, window, monitor.x + 20, monitor.y + 19, 488, 370);
    XSync(display, False);
    ASSERT_TRUE(e2e::WaitUntil([&] { return !coversTheMonitor() || Ended(); })) << "the window was moved";
    EXPECT_TRUE(e2e::WaitUntil([&] { return coversTheMonitor() || Ended(); }) && !Ended())
        << "the window covers the monitor again: " << program->StandardError();
    e2e::TapKey(display, XK_Escape);
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
}

// The second takes the screen and the keyboard; once it ends, the first has the keyboard again.
TEST_P(SnowmanOnEveryDesktopTest, OfTwoAtOnceTheOneLeftHasTheKeyboardAgainWhenTheOtherEnds) {
    Start(SNOWMAN_PATH);
    ASSERT_TRUE(e2e::WaitUntil([&] { return HasTheKeyboard(window); })) << "the first has the keyboard";
    const auto second = session.Start(SNOWMAN_PATH);
    Window secondWindow = 0;
    ASSERT_TRUE(e2e::WaitUntil([&] {
        for (const Window found : e2e::FindViewableWindows(display, "Form1")) {
            if (found != window) secondWindow = found;
        }
        return secondWindow != 0 && HasTheKeyboard(secondWindow);
    })) << "the second has the keyboard: "
        << second->StandardError();

    e2e::TapKey(display, XK_Escape);
    EXPECT_EQ(second->WaitForExit(), 0) << second->StandardError();
    EXPECT_TRUE(e2e::WaitUntil([&] { return HasTheKeyboard(window); })) << "the first has the keyboard again";
    e2e::TapKey(display, XK_Escape);
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
}

INSTANTIATE_TEST_SUITE_P(
    , SnowmanOnEveryDesktopTest,
    testing::Values(Desktop{"openbox", {640, 480, 16, true}}, Desktop{"no_window_manager", {640, 480, 16, false}},
                    Desktop{"twm", {.width = 640, .height = 480, .depth = 16, .family = e2e::WindowManagerFamily::Twm}},
                    Desktop{"mutter",
                            {.width = 640, .height = 480, .depth = 16, .family = e2e::WindowManagerFamily::Mutter}},
                    Desktop{"two_monitors", {.width = 1280, .height = 480, .depth = 16, .twoMonitors = true}},
                    Desktop{"two_monitors_no_window_manager",
                            {.width = 1280, .height = 480, .depth = 16, .windowManager = false, .twoMonitors = true}}),
    [](const testing::TestParamInfo<Desktop>& tested) { return tested.param.name; });

TEST_F(SnowmanTest, AnotherKeyDoesNothingAndTheWindowManagersCloseByItsKeysEndsIt) {
    // Started through a link from a folder without pictures: the pictures are found beside the
    // real executable.
    ScratchFolder folder;
    fs::create_symlink(SNOWMAN_PATH, folder.Path() / "snowman");
    Start(folder.Path() / "snowman");
    e2e::TapKey(display, XK_a);
    e2e::TapKey(display, XK_space);
    EXPECT_TRUE(presents.WaitForMore(SeveralFrames, [&] { return Ended(); })) << "still snowing";
    // The window manager's own key combination still reaches it, and it closes the window.
    e2e::TapKeyWith(display, XK_Alt_L, XK_F4);
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
}

// Once it snows; before that, while it waits on the X server, a signal ends it at once
// (stalled_display_test.cpp).
TEST_F(SnowmanTest, SigtermAndSigintEndItAsClosingTheWindowDoes) {
    for (const int signal : {SIGTERM, SIGINT}) {
        Start(SNOWMAN_PATH);
        ASSERT_TRUE(presents.WaitForMore(2, [&] { return Ended(); })) << program->StandardError();
        kill(program->Pid(), signal);
        EXPECT_EQ(program->WaitForExit(), 0) << strsignal(signal) << ": " << program->StandardError();
        EXPECT_TRUE(e2e::CurrentCursor(display).anyVisiblePixel) << "the cursor is back after " << strsignal(signal);
    }
}

// On a 24-bit screen each frame is converted, and then only what changed is sent.
class SnowmanOnA24BitScreenTest : public SnowmanTest {
protected:
    SnowmanOnA24BitScreenTest() : SnowmanTest({640, 480, 24, true}) {}
};

TEST_F(SnowmanOnA24BitScreenTest, WhatAnotherWindowCoveredIsDrawnAgainAndTheWindowManagersCloseEndsIt) {
    Start(SNOWMAN_PATH);
    const e2e::Rect covered{100, 100, 200, 150};
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::Capture(display, covered).CountNear({0, 0, 0}, 8) > 200 * 150 / 2; }));
    const Window other = e2e::OpenOtherApplicationWindow(display, "Another application", covered);
    ASSERT_TRUE(e2e::WaitUntil([&] {
        return e2e::Capture(display, covered).CountNear({255, 255, 255}, 8) > 200 * 150 / 2;
    })) << "the other window shows over snowman";
    XDestroyWindow(display, other);
    XSync(display, False);
    // The whole picture is sent again, not only what changes: a program sending only the flakes'
    // moves would leave most of the other window's white there for good. (A count of snowman's
    // presents would not do here: on a loaded machine the X server may draw them long after.)
    EXPECT_TRUE(e2e::WaitUntil([&] {
        return e2e::Capture(display, covered).CountNear({255, 255, 255}, 8) < 200;
    })) << "the night sky and its flakes are back where the window was";

    e2e::RequestClose(display, window);
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
}

TEST_F(SnowmanTest, AnotherProgramDestroyingItsWindowEndsItWithItsErrorReport) {
    Start(SNOWMAN_PATH);
    XDestroyWindow(display, window);
    XSync(display, False);
    const auto box = e2e::WaitForWindow(display, "snowman");
    ASSERT_TRUE(box.has_value()) << program->StandardError();
    const std::string standardError = program->StandardError();
    EXPECT_NE(standardError.find("snowman: Run-time error -2005532222: Automation error 0x887601C2: "
                                 "DirectDrawSurface7.Flip: the screen is lost: another program destroyed the window"),
              std::string::npos)
        << standardError;
    EXPECT_EQ(standardError.find("X error"), std::string::npos) << "no raw X error: " << standardError;
    DismissTheBox(display, *box);
    EXPECT_EQ(program->WaitForExit(), 1) << program->StandardError();
}

TEST_F(SnowmanTest, AMissingPictureShowsTheErrorReportOnTheScreenAndStandardError) {
    ScratchFolder folder;
    const fs::path copy = folder.CopyOf(SNOWMAN_PATH);
    program = session.Start(copy);
    const auto box = e2e::WaitForWindow(display, "snowman");
    ASSERT_TRUE(box.has_value()) << program->StandardError();
    EXPECT_FALSE(e2e::FindViewableWindow(display, "Form1").has_value()) << "the screen was given back first";
    EXPECT_TRUE(e2e::CurrentCursor(display).anyVisiblePixel) << "and the cursor shown";
    const e2e::Rect boxArea = e2e::ClientRect(display, *box);
    EXPECT_LE(boxArea.x + boxArea.width, 640) << "the whole report fits on the screen";
    e2e::SavePng(e2e::CaptureScreen(display), SCREENSHOT_FOLDER "/snowman_missing_picture.png");
    EXPECT_GT(e2e::Capture(display, boxArea).CountNear({0, 0, 0}, 60), 50) << "the report's text shows";

    const std::string standardError = program->StandardError();
    EXPECT_NE(standardError.find("Run-time error"), std::string::npos) << standardError;
    EXPECT_NE(standardError.find((folder.Path() / "flake.bmp").string()), std::string::npos) << standardError;

    DismissTheBox(display, *box);
    EXPECT_EQ(program->WaitForExit(), 1) << program->StandardError();
}

// A report naming a picture in a folder of 1 400 characters: the box, its cause at the end and its
// OK button stay on the 640 x 480 screen; standard error has the whole report.
TEST_F(SnowmanTest, TheReportOfAVeryLongPathFitsTheScreenWithItsCause) {
    ScratchFolder folder;
    fs::path deep = folder.Path();
    for (int level = 0; level < 7; ++level) deep /= std::string(199, static_cast<char>('a' + level)) + "/";
    fs::create_directories(deep);
    const fs::path copy = deep / "snowman";
    fs::copy_file(SNOWMAN_PATH, copy);
    program = session.Start(copy);
    const auto box = e2e::WaitForWindow(display, "snowman");
    ASSERT_TRUE(box.has_value()) << program->StandardError();
    const e2e::Rect boxArea = e2e::ClientRect(display, *box);
    e2e::SavePng(e2e::CaptureScreen(display), SCREENSHOT_FOLDER "/snowman_long_path_box.png");
    EXPECT_GE(boxArea.x, 0);
    EXPECT_GE(boxArea.y, 0);
    EXPECT_LE(boxArea.x + boxArea.width, 640) << "the whole box fits on the screen";
    EXPECT_LE(boxArea.y + boxArea.height, 480) << "the whole box fits on the screen";
    const std::string standardError = program->StandardError();
    EXPECT_NE(standardError.find((deep / "flake.bmp").string() + ": No such file or directory"), std::string::npos)
        << standardError;
    DismissTheBox(display, *box);
    EXPECT_EQ(program->WaitForExit(), 1) << program->StandardError();
}

TEST_F(SnowmanTest, AFifoNamedLikeAPictureIsRefusedWithTheReportInsteadOfHangingTheScreen) {
    ScratchFolder folder;
    const fs::path copy = folder.CopyOf(SNOWMAN_PATH);
    const fs::path fifo = folder.Path() / "flake.bmp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    program = session.Start(copy);
    const auto box = e2e::WaitForWindow(display, "snowman");
    ASSERT_TRUE(box.has_value()) << program->StandardError();
    EXPECT_FALSE(e2e::FindViewableWindow(display, "Form1").has_value()) << "the screen was given back";
    const std::string standardError = program->StandardError();
    EXPECT_NE(standardError.find("the picture " + fifo.string() + " is not a regular file"), std::string::npos)
        << standardError;
    DismissTheBox(display, *box);
    EXPECT_EQ(program->WaitForExit(), 1) << program->StandardError();
}

// A picture of a few bytes claiming 256 MiB of run-length pixels is refused before it is decoded:
// the program never holds much more memory than it does for a normal start.
TEST_F(SnowmanTest, ARunLengthPictureClaimingMoreThanItsDataCanHoldIsRefusedWithoutTakingItsMemory) {
    Start(SNOWMAN_PATH);
    e2e::TapKey(display, XK_Escape);
    ASSERT_EQ(program->WaitForExit(), 0) << program->StandardError();
    const long normal = program->PeakResidentKilobytes().value();

    ScratchFolder folder;
    const fs::path copy = folder.CopyOf(SNOWMAN_PATH);
    const auto files = display::testing::ClaimingBmps();
    const auto claim =
        std::find_if(files.begin(), files.end(), [](const auto& file) { return file.name == "rle_claim.bmp"; });
    ASSERT_NE(claim, files.end());
    display::testing::WriteFile(folder.Path() / "flake.bmp", claim->bytes);
    // SDL's box, which is part of the program: zenity's own memory would count with the program's.
    program = session.Start(copy, {WithoutZenity});
    const auto box = e2e::WaitForWindow(display, "snowman");
    ASSERT_TRUE(box.has_value()) << program->StandardError();
    EXPECT_NE(program->StandardError().find("run-length compressed, which decode to 268435456 bytes"),
              std::string::npos)
        << program->StandardError();
    DismissTheBox(display, *box);
    ASSERT_EQ(program->WaitForExit(), 1) << program->StandardError();
    EXPECT_LT(program->PeakResidentKilobytes().value(), normal * 3 / 2) << "a normal start took " << normal << " kB";
}

// On a 30-bit screen SDL has no window surface: the frame goes through a renderer, with the
// same pixels as on 24 bits.
TEST(SnowmanOnA30BitScreen, ShowsTheSameFrameAsOn24BitsAndEndsOnEsc) {
    const e2e::Image expected = e2e::LoadPicture(SNOWMAN_PICTURE);
    for (const int depth : {24, 30}) {
        e2e::XSession session(e2e::ScreenOptions{640, 480, depth, true});
        Display* display = session.Connection();
        const auto program = session.Start(SNOWMAN_PATH);
        ASSERT_TRUE(e2e::WaitForWindow(display, "Form1").has_value()) << depth << " bits: " << program->StandardError();
        EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::ShowsTheSnowman(display, expected); }))
            << depth << " bits: the snowman with its top-left corner at (0, 350)";
        const e2e::Image screen = e2e::CaptureScreen(display);
        e2e::SavePng(screen, SCREENSHOT_FOLDER "/snowman_screen_" + std::to_string(depth) + "_bits.png");
        const e2e::Image sky = screen.Crop({0, 0, 640, e2e::SnowmanRow});
        EXPECT_GT(sky.CountNear({0, 0, 0}, 8), 640 * e2e::SnowmanRow * 9 / 10) << depth << " bits: a black sky";
        EXPECT_GT(sky.CountNear({235, 240, 255}, 25), 80 * 3) << depth << " bits: flakes in the sky";
        e2e::TapKey(display, XK_Escape);
        EXPECT_EQ(program->WaitForExit(), 0) << depth << " bits: " << program->StandardError();
    }
}

// How many pixels look light: white, or on 30 bits the lightest colour SDL's box can give there,
// a cyan (its colours are 24-bit numbers, which on 30 bits leave red almost nothing).
int LightPixels(const e2e::Image& shown) {
    int light = 0;
    for (const e2e::Rgb& p : shown.pixels) light += 2126 * p.r + 7152 * p.g + 722 * p.b >= 180 * 10000;
    return light;
}

// SDL's error box on screens of every depth: dark text on a light box. On 8 bits the display
// refuses the screen and that is what the box reports.
TEST(SnowmanOnEveryDepth, TheErrorReportIsReadableAndSaysWhy) {
    ScratchFolder folder;
    const fs::path copy = folder.CopyOf(SNOWMAN_PATH);
    for (const int depth : {8, 15, 16, 24, 30}) {
        e2e::XSession session(e2e::ScreenOptions{640, 480, depth, true});
        Display* display = session.Connection();
        const auto program = session.Start(copy, {WithoutZenity});
        const auto box = e2e::WaitForWindow(display, "snowman");
        ASSERT_TRUE(box.has_value()) << depth << " bits: " << program->StandardError();
        const e2e::Rect boxArea = e2e::ClientRect(display, *box);
        // The box is drawn once it is mapped; until then the window is black, which is dark too:
        // wait for the light box with its text.
        const auto dark = [&] { return e2e::Capture(display, boxArea).CountNear({0, 0, 0}, 60); };
        const auto light = [&] { return LightPixels(e2e::Capture(display, boxArea)); };
        EXPECT_TRUE(e2e::WaitUntil([&] { return light() > boxArea.width * boxArea.height / 2 && dark() > 50; }))
            << depth << " bits: dark text on a light box";
        const e2e::Image shown = e2e::Capture(display, boxArea);
        e2e::SavePng(shown, SCREENSHOT_FOLDER "/snowman_error_box_" + std::to_string(depth) + "_bits.png");
        EXPECT_LT(dark(), boxArea.width * boxArea.height / 4) << depth << " bits: the text is not drowned";

        // The report says which call failed and why.
        const std::string standardError = program->StandardError();
        const std::string call = depth == 8 ? "DirectDraw7.SetDisplayMode: " : "DirectDraw7.CreateSurfaceFromFile: ";
        const std::size_t at = standardError.find(call);
        ASSERT_NE(at, std::string::npos) << depth << " bits: " << standardError;
        EXPECT_GT(standardError.find('\n', at), at + call.size()) << depth << " bits: " << standardError;
        DismissTheBox(display, *box);
        EXPECT_EQ(program->WaitForExit(), 1) << depth << " bits: " << program->StandardError();
    }
}

// SDL's box draws the label of the button under the pointer in a colour of its own: a blue that
// reads on the button's white face.
TEST(SnowmanWithoutZenity, TheOkLabelReadsWithThePointerOnTheButton) {
    ScratchFolder folder;
    const fs::path copy = folder.CopyOf(SNOWMAN_PATH);
    for (const int depth : {16, 24}) {
        SCOPED_TRACE(std::to_string(depth) + " bits");
        e2e::XSession session(e2e::ScreenOptions{640, 480, depth, true});
        Display* display = session.Connection();
        const auto program = session.Start(copy, {WithoutZenity});
        const auto box = e2e::WaitForWindow(display, "snowman");
        ASSERT_TRUE(box.has_value()) << program->StandardError();
        const e2e::Rect boxArea = e2e::ClientRect(display, *box);
        const auto dark = [](const e2e::Rgb& p) { return p.r < 60 && p.g < 60 && p.b < 60; };
        // The button is the lowest dark outline in the box, once the box is drawn.
        e2e::Rect button;
        ASSERT_TRUE(e2e::WaitUntil([&] {
            const e2e::Image shown = e2e::Capture(display, boxArea);
            for (int y = shown.height - 1; y >= 0; --y) {
                int left = -1, right = -1;
                for (int x = 0; x < shown.width; ++x)
                    if (dark(shown.At(x, y))) {
                        if (left < 0) left = x;
                        right = x;
                    }
                if (left < 0 || right - left < 20) continue;
                int top = y;
                while (top > 0 && dark(shown.At(left, top - 1))) --top;
                button = {left, top, right - left + 1, y - top + 1};
                return button.height > 10;
            }
            return false;
        })) << "the box with its OK button";
        const e2e::Rect face{boxArea.x + button.x + 2, boxArea.y + button.y + 2, button.width - 4, button.height - 4};
        EXPECT_GT(e2e::Capture(display, face).CountNear({0, 0, 0}, 60), 10) << "the black label, away from the pointer";

        e2e::MovePointer(display, face.x + face.width / 2, face.y + face.height / 2);
        const e2e::Rgb hoverBlue{0, 0, 0xB0};
        EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::Capture(display, face).CountNear(hoverBlue, 24) > 10; }))
            << "the label shows in blue under the pointer";
        e2e::SavePng(e2e::Capture(display, boxArea),
                     SCREENSHOT_FOLDER "/snowman_sdl_box_pointer_on_ok_" + std::to_string(depth) + "_bits.png");
        DismissTheBox(display, *box);
        EXPECT_EQ(program->WaitForExit(), 1) << program->StandardError();
    }
}

// zenity's box and SDL's alike.
TEST_F(SnowmanTest, EndingTheProgramBySignalEndsItsErrorBoxToo) {
    ScratchFolder folder;
    const fs::path copy = folder.CopyOf(SNOWMAN_PATH);
    for (const std::vector<std::string>& environment : {std::vector<std::string>{}, {WithoutZenity}})
        for (const int signal : {SIGTERM, SIGINT, SIGKILL}) {
            SCOPED_TRACE(environment.empty() ? "zenity's box" : "SDL's box");
            program = session.Start(copy, environment);
            ASSERT_TRUE(e2e::WaitForWindow(display, "snowman").has_value()) << program->StandardError();
            kill(program->Pid(), signal);
            EXPECT_TRUE(program->WaitForExit().has_value()) << strsignal(signal);
            EXPECT_TRUE(e2e::WaitUntil([&] { return !e2e::WindowExists(display, "snowman"); }))
                << "the box of a program ended by " << strsignal(signal) << " is gone";
        }
}

TEST(SnowmanLostServer, TheLossOfTheXServerIsReportedAndEndsTheProgramWithFailure) {
    auto session = std::make_unique<e2e::XSession>(e2e::ScreenOptions{640, 480, 16, false});
    auto program = session->Start(SNOWMAN_PATH);
    ASSERT_TRUE(e2e::WaitForWindow(session->Connection(), "Form1").has_value()) << program->StandardError();
    session.reset();
    EXPECT_EQ(program->WaitForExit(), 1);
    EXPECT_NE(program->StandardError().find("snowman: lost the connection to the X server"), std::string::npos)
        << program->StandardError();
}

TEST(SnowmanWithoutADisplay, SaysSoAndEndsWithFailureInsteadOfRunningUnseen) {
    e2e::ChildProcess program(SNOWMAN_PATH, {}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(program.WaitForExit(), 1);
    EXPECT_EQ(program.StandardError(),
              "snowman: no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY "
              "is set; start the program from a desktop session, or set DISPLAY or "
              "WAYLAND_DISPLAY to one that runs\n");
}

}  // namespace
