// snowman as a native Wayland client on real compositors without a GPU: weston (its X11 backend
// inside Xvfb) and sway (headless). It shows its frame and ends on Esc; a failing start shows its
// report through zenity, never leaves the box behind, and leaves the compositor running; on
// XWayland the report is zenity's box too; without zenity the line on standard error remains.
// Natively it shows the same pixels as through XWayland, on mutter and kwin too; on sway it
// follows a resized and rescaled output and full-screen toggles, and goes on while hidden.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/counted_events.h"
#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/wayland_session.h"
#include "tests/e2e/harness/x_windows.h"
#include "tests/e2e/snowman_screen.h"

namespace {

namespace fs = std::filesystem;
using e2e::Compositor;

// The light face of zenity's dialog, as GTK's default theme paints it.
int LightPixels(const e2e::Image& shown) { return shown.CountNear({246, 245, 244}, 12); }
constexpr int ABox = 100 * 60;

// The processes whose parent is `parent` and whose name is `name`.
std::vector<pid_t> ChildrenNamed(pid_t parent, const std::string& name) {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid ...
        const auto open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        const std::string comm = line.substr(open + 1, close - open - 1);
        const pid_t ppid = std::stoi(line.substr(close + 4));
        if (ppid == parent && comm == name) found.push_back(std::stoi(entry.path().filename()));
    }
    return found;
}

bool Alive(pid_t process) { return kill(process, 0) == 0 || errno != ESRCH; }

// The snowman at the lower left of a black sky.
bool ShowsTheSnowfall(const e2e::WaylandSession& session, const e2e::Image& snowman) {
    const e2e::Image shown = session.Screenshot();
    return e2e::ShowsTheSnowman(shown, snowman) &&
           shown.Crop({0, 0, 640, e2e::SnowmanRow}).CountNear({0, 0, 0}, 8) > 640 * e2e::SnowmanRow * 9 / 10;
}

class SnowmanOnWayland : public testing::TestWithParam<Compositor> {
protected:
    SnowmanOnWayland() : session(GetParam(), 640, 480) {}

    bool ShowsTheSnowfall() { return ::ShowsTheSnowfall(session, snowman); }

    void SaveScreenshot(const std::string& name) {
        e2e::SavePng(session.Screenshot(), SCREENSHOT_FOLDER "/" + name + "_" + e2e::NameOf(GetParam()) + ".png");
    }

    e2e::WaylandSession session;
    const e2e::Image snowman = e2e::LoadPicture(SNOWMAN_PICTURE);
};

TEST_P(SnowmanOnWayland, ShowsItsFrameNativelyAndEndsOnEsc) {
    const auto program = session.Start(SNOWMAN_PATH);
    EXPECT_TRUE(e2e::WaitUntil([&] { return ShowsTheSnowfall() || !program->IsRunning(); }) && program->IsRunning())
        << "the snowman at the lower left of a black sky: " << program->StandardError();
    SaveScreenshot("snowman_native");
    EXPECT_TRUE(session.TapKeyUntil("Escape", [&] { return !program->IsRunning(); }));
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
    EXPECT_TRUE(session.CompositorRunning()) << session.CompositorLog();
}

// A start that fails after the window was made: the report shows, and the compositor lives on
// (another snowman shows its frame afterwards).
TEST_P(SnowmanOnWayland, AFailingStartShowsItsReportAndLeavesTheCompositorRunning) {
    e2e::ScratchFolder folder;
    const fs::path copy = folder.CopyOf(SNOWMAN_PATH);
    const auto failing = session.Start(copy);
    EXPECT_TRUE(e2e::WaitUntil([&] { return LightPixels(session.Screenshot()) > ABox || !failing->IsRunning(); }))
        << "the error box shows";
    SaveScreenshot("snowman_native_error_box");
    const std::string standardError = failing->StandardError();
    EXPECT_NE(standardError.find("snowman: Run-time error"), std::string::npos) << standardError;
    EXPECT_NE(standardError.find((folder.Path() / "flake.bmp").string()), std::string::npos) << standardError;
    // Dismissed as a user would: Return on weston; on sway, which does not pass wtype's keys to
    // GTK's dialog, by sway's own close of the window.
    if (GetParam() == Compositor::Weston)
        session.TapKey("Return");
    else
        session.SwayCommand("[app_id=zenity] kill");
    EXPECT_EQ(failing->WaitForExit(), 1) << failing->StandardError();
    ASSERT_TRUE(session.CompositorRunning()) << session.CompositorLog();

    const auto program = session.Start(SNOWMAN_PATH);
    EXPECT_TRUE(e2e::WaitUntil([&] { return ShowsTheSnowfall(); })) << program->StandardError();
    EXPECT_TRUE(session.TapKeyUntil("Escape", [&] { return !program->IsRunning(); }));
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
    EXPECT_TRUE(session.CompositorRunning()) << session.CompositorLog();
}

TEST_P(SnowmanOnWayland, TheBoxEndsWithTheProgramAndWithoutZenityTheLineOnStandardErrorRemains) {
    e2e::ScratchFolder folder;
    const fs::path copy = folder.CopyOf(SNOWMAN_PATH);
    const auto program = session.Start(copy);
    std::vector<pid_t> box;
    ASSERT_TRUE(e2e::WaitUntil([&] { return !(box = ChildrenNamed(program->Pid(), "zenity")).empty(); }))
        << program->StandardError();
    kill(program->Pid(), SIGKILL);
    EXPECT_TRUE(program->WaitForExit().has_value());
    EXPECT_TRUE(e2e::WaitUntil([&] { return !Alive(box.front()); })) << "zenity ended with the program";

    // zenity is looked for on PATH: a PATH without it leaves SDL's box, which has none to show.
    const auto unboxed = session.Start(copy, {"PATH=/nonexistent"});
    EXPECT_EQ(unboxed->WaitForExit(), 1);
    EXPECT_NE(unboxed->StandardError().find("snowman: Run-time error"), std::string::npos) << unboxed->StandardError();
    EXPECT_TRUE(session.CompositorRunning()) << session.CompositorLog();
}

// The compositor gone is the display lost, as on X11: the program ends with failure and says so,
// not as on the user's close.
TEST_P(SnowmanOnWayland, ALostCompositorEndsItWithFailureAndSaysSo) {
    const auto program = session.Start(SNOWMAN_PATH);
    ASSERT_TRUE(e2e::WaitUntil([&] { return ShowsTheSnowfall() || !program->IsRunning(); }) && program->IsRunning())
        << program->StandardError();
    session.EndCompositor();
    EXPECT_EQ(program->WaitForExit(), 1) << program->StandardError();
    EXPECT_NE(
        program->StandardError().find("snowman: lost the connection to the Wayland compositor " + session.SocketPath()),
        std::string::npos)
        << program->StandardError();
}

INSTANTIATE_TEST_SUITE_P(Compositors, SnowmanOnWayland, testing::Values(Compositor::Weston, Compositor::Sway),
                         [](const auto& param) { return e2e::NameOf(param.param); });

// The scene as screenshots far enough apart that the flakes moved show it: each pixel with
// whether it stayed the same in all of them (the sky, the ground, the snowman and the bars, where
// no flake passed).
struct StillScene {
    e2e::Image image;
    std::vector<bool> still;
};
StillScene StillSceneOf(const e2e::WaylandSession& session) {
    std::vector<e2e::Image> shots;
    e2e::WaitUntil([&] {
        e2e::Image shot = session.Screenshot();
        int moved = 0;
        for (std::size_t i = 0; !shots.empty() && i < shot.pixels.size(); ++i)
            moved += shot.pixels[i] != shots.back().pixels[i];
        if (shots.empty() || moved > 4000) shots.push_back(std::move(shot));
        return shots.size() == 5;
    });
    if (shots.size() < 5) return {};
    StillScene scene{shots.front(), std::vector<bool>(shots.front().pixels.size(), true)};
    for (const e2e::Image& shot : shots) {
        for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
            if (shot.pixels[i] != scene.image.pixels[i]) scene.still[i] = false;
        }
    }
    return scene;
}

// Every second pixel of every second row: a 640x480 frame enlarged twice as much, as it was.
e2e::Image HalfSize(const e2e::Image& image) {
    e2e::Image half{image.width / 2, image.height / 2, {}};
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) half.pixels.push_back(image.At(2 * x, 2 * y));
    }
    return half;
}

// Whether snowman holds an output of 1280x720 as a full-screen window: its frame, enlarged 1.5
// times between the bars, reaches the bottom edge (the ground, at the frame's left), and the
// pointer that weston draws at the output's top-left corner is hidden. Before that, weston shows
// the window's first frames where it first placed it, 12 pixels up and left, under its pointer.
bool HoldsTheWideOutput(const e2e::Image& shown) {
    return shown.Crop({160, 719, 300, 1}).CountNear({255, 255, 255}, 60) > 300 * 9 / 10 &&
           shown.Crop({0, 0, 16, 24}).AllNear({0, 0, 0}, 0);
}

// Natively and through XWayland, snowman's frame is scaled and letterboxed by the same code: on
// an output of 1280x720 (1.5 times, bars left and right) of every compositor of the suite, the
// two show the same pixels.
class SnowmanNativelyAndThroughXWayland : public testing::TestWithParam<Compositor> {};

TEST_P(SnowmanNativelyAndThroughXWayland, ShowTheSamePixels) {
    const e2e::WaylandSession wide(GetParam(), 1280, 720);
    StillScene native, x11;
    for (const bool natively : {true, false}) {
        const auto program = natively ? wide.Start(SNOWMAN_PATH) : wide.StartWithXWayland(SNOWMAN_PATH);
        ASSERT_TRUE(e2e::WaitUntil([&] { return !program->IsRunning() || HoldsTheWideOutput(wide.Screenshot()); }) &&
                    program->IsRunning())
            << program->StandardError();
        (natively ? native : x11) = StillSceneOf(wide);
        EXPECT_TRUE(wide.TapKeyUntil("Escape", [&] { return !program->IsRunning(); }));
        EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
    }
    ASSERT_EQ(native.image.pixels.size(), std::size_t{1280 * 720});
    ASSERT_EQ(x11.image.pixels.size(), native.image.pixels.size());
    // Where no flake passed in either, every pixel is the same, but for a flake or two that kept
    // still through all five screenshots (a flake is 7x7, 11x11 here); a scaling or placing fault
    // shows along every edge of the scene, thousands of pixels.
    int compared = 0, apart = 0;
    for (std::size_t i = 0; i < native.still.size(); ++i) {
        if (!native.still[i] || !x11.still[i]) continue;
        ++compared;
        apart += native.image.pixels[i] != x11.image.pixels[i];
    }
    EXPECT_LE(apart, 2 * 11 * 11) << "of " << compared << " pixels compared";
    EXPECT_GT(compared, 1280 * 720 * 9 / 10);
    EXPECT_TRUE(native.image.Crop({0, 0, 160, 720}).AllNear({0, 0, 0}, 0) &&
                native.image.Crop({1120, 0, 160, 720}).AllNear({0, 0, 0}, 0))
        << "black bars left and right";
}

INSTANTIATE_TEST_SUITE_P(Compositors, SnowmanNativelyAndThroughXWayland,
                         testing::Values(Compositor::Weston, Compositor::Sway, Compositor::Mutter, Compositor::Kwin),
                         [](const auto& param) { return e2e::NameOf(param.param); });

// sway's output made larger, then scaled twice, then the window taken out of full screen (the
// only window, tiled over the whole output) and back: each time the frame fills the output,
// enlarged twice (the same pixels as at 640x480, each four times), and Esc still ends it.
TEST(SnowmanOnSway, FollowsAResizedAndARescaledOutputAndFullScreenToggles) {
    e2e::WaylandSession session(Compositor::Sway, 640, 480);
    const e2e::Image snowman = e2e::LoadPicture(SNOWMAN_PICTURE);
    const auto program = session.Start(SNOWMAN_PATH);
    ASSERT_TRUE(e2e::WaitUntil([&] { return ShowsTheSnowfall(session, snowman) || !program->IsRunning(); }))
        << program->StandardError();
    for (const std::string command :
         {"output HEADLESS-1 mode 1280x960", "output HEADLESS-1 scale 2", "fullscreen disable", "fullscreen enable"}) {
        session.SwayCommand(command);
        EXPECT_TRUE(e2e::WaitUntil([&] {
            const e2e::Image shown = session.Screenshot();
            return shown.width == 1280 && shown.height == 960 && e2e::ShowsTheSnowman(HalfSize(shown), snowman);
        })) << command
            << ": " << program->StandardError();
    }
    EXPECT_TRUE(session.TapKeyUntil("Escape", [&] { return !program->IsRunning(); }));
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
}

// On another workspace the window is hidden and sway stops its frame callbacks: snowman goes on
// presenting (each present waits for the callback at most a refresh period), and shows the scene
// again when its workspace comes back.
TEST(SnowmanOnSway, GoesOnWhileHiddenAndShowsAgain) {
    e2e::WaylandSession session(Compositor::Sway, 640, 480);
    const e2e::Image snowman = e2e::LoadPicture(SNOWMAN_PICTURE);
    const auto frames = e2e::CountedEvents::WaylandFrames();
    const auto program = session.Start(SNOWMAN_PATH, frames.Environment());
    ASSERT_TRUE(e2e::WaitUntil([&] { return ShowsTheSnowfall(session, snowman) || !program->IsRunning(); }))
        << program->StandardError();
    session.SwayCommand("workspace 2");
    EXPECT_TRUE(frames.WaitForMore(60, [&] { return !program->IsRunning(); })) << program->StandardError();
    session.SwayCommand("workspace 1");
    EXPECT_TRUE(e2e::WaitUntil([&] { return ShowsTheSnowfall(session, snowman) || !program->IsRunning(); }))
        << program->StandardError();
    EXPECT_TRUE(session.TapKeyUntil("Escape", [&] { return !program->IsRunning(); }));
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
}

// A virtual keyboard's keymap names no layout, and SDL then looks up each key held down when its
// window takes the keyboard, before the compositor has said which layout is in use: here the
// Return of an on-screen keyboard that started the program is still down.
TEST(SnowmanOnWaylandWithAVirtualKeyboard, StartsWhileItHoldsAKeyDown) {
    e2e::WaylandSession session(Compositor::Sway, 640, 480);
    const e2e::Image snowman = e2e::LoadPicture(SNOWMAN_PICTURE);
    const auto held = session.HoldKey("Return");
    const auto program = session.Start(SNOWMAN_PATH);
    EXPECT_TRUE(e2e::WaitUntil([&] { return ShowsTheSnowfall(session, snowman) || !program->IsRunning(); }) &&
                program->IsRunning())
        << program->StandardError();
    held->Kill();
    EXPECT_TRUE(session.TapKeyUntil("Escape", [&] { return !program->IsRunning(); }));
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
    EXPECT_TRUE(session.CompositorRunning()) << session.CompositorLog();
}

// The compositor's own close (sway's kill, as its Alt+F4 or close button) is the user's: a
// normal end.
TEST(SnowmanOnSway, TheCompositorsCloseEndsItNormally) {
    e2e::WaylandSession session(Compositor::Sway, 640, 480);
    const e2e::Image snowman = e2e::LoadPicture(SNOWMAN_PICTURE);
    const auto program = session.Start(SNOWMAN_PATH);
    ASSERT_TRUE(e2e::WaitUntil([&] { return ShowsTheSnowfall(session, snowman) || !program->IsRunning(); }) &&
                program->IsRunning())
        << program->StandardError();
    session.SwayCommand("[title=\"Form1\"] kill");
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
    EXPECT_TRUE(session.CompositorRunning()) << session.CompositorLog();
}

// In a Wayland desktop with XWayland, snowman is an X11 client, and its report is zenity's box as
// on every desktop where zenity is installed, gone with the program.
TEST(SnowmanOnXWayland, ShowsZenitysBoxThatEndsWithTheProgram) {
    e2e::WaylandSession session(Compositor::Sway, 640, 480);
    e2e::ScratchFolder folder;
    const auto program = session.StartWithXWayland(folder.CopyOf(SNOWMAN_PATH));
    // XWayland starts with its first client.
    Display* display = nullptr;
    ASSERT_TRUE(e2e::WaitUntil([&] { return (display = XOpenDisplay(session.XWaylandDisplay().c_str())) != nullptr; }));
    XCloseDisplay(display);
    std::vector<pid_t> box;
    ASSERT_TRUE(e2e::WaitUntil([&] { return !(box = ChildrenNamed(program->Pid(), "zenity")).empty(); }))
        << program->StandardError();
    kill(program->Pid(), SIGTERM);
    EXPECT_TRUE(program->WaitForExit().has_value());
    EXPECT_TRUE(e2e::WaitUntil([&] { return !Alive(box.front()); })) << "zenity ended with the program";
}

}  // namespace
