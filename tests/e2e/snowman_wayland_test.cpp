// snowman as a native Wayland client on real compositors without a GPU: weston (its X11 backend
// inside Xvfb) and sway (headless). It shows its frame and ends on Esc; a failing start shows its
// report through zenity, never leaves the box behind, and leaves the compositor running; on
// XWayland the report stays the X11 box; without zenity the line on standard error remains.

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
    if (GetParam() == Compositor::Weston) session.TapKey("Return");
    else session.SwayCommand("[app_id=zenity] kill");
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

    // SDL runs zenity by its name: a PATH without it leaves no box to show.
    const auto unboxed = session.Start(copy, {"PATH=/nonexistent"});
    EXPECT_EQ(unboxed->WaitForExit(), 1);
    EXPECT_NE(unboxed->StandardError().find("snowman: Run-time error"), std::string::npos) << unboxed->StandardError();
    EXPECT_TRUE(session.CompositorRunning()) << session.CompositorLog();
}

INSTANTIATE_TEST_SUITE_P(Compositors, SnowmanOnWayland, testing::Values(Compositor::Weston, Compositor::Sway),
                         [](const auto& param) { return e2e::NameOf(param.param); });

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

// In a Wayland desktop with XWayland, snowman is an X11 client, and so is its box: SDL's X11 box,
// not zenity, even with zenity installed.
TEST(SnowmanOnXWayland, KeepsTheX11ErrorBox) {
    e2e::WaylandSession session(Compositor::Sway, 640, 480);
    e2e::ScratchFolder folder;
    const auto program = session.StartWithXWayland(folder.CopyOf(SNOWMAN_PATH));
    // XWayland starts with its first client.
    Display* display = nullptr;
    ASSERT_TRUE(e2e::WaitUntil([&] { return (display = XOpenDisplay(session.XWaylandDisplay().c_str())) != nullptr; }));
    // The box's window may go between finding it and reading it.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    EXPECT_TRUE(e2e::WaitForWindow(display, "snowman").has_value()) << program->StandardError();
    EXPECT_TRUE(ChildrenNamed(program->Pid(), "zenity").empty()) << "no zenity box as well";
    kill(program->Pid(), SIGTERM);
    EXPECT_TRUE(program->WaitForExit().has_value());
    EXPECT_TRUE(e2e::WaitUntil([&] { return !e2e::WindowExists(display, "snowman"); })) << "the box is gone";
    XCloseDisplay(display);
}

}  // namespace
