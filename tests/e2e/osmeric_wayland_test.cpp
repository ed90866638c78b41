// Osmeric and Trivane as native Wayland clients on real compositors (weston, sway), in a session
// without an X server: they open without a word from the toolkit on standard error, since the
// window system is chosen from the session instead of trying an X server that is not there.

#include <gtest/gtest.h>

#include <string>

#include "directx8_services/testing/scripted_input_devices.h"
#include "tests/e2e/harness/child_process.h"
#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/wayland_session.h"

namespace {

using e2e::Compositor;

class QtProgramsOnWayland : public testing::TestWithParam<Compositor> {
protected:
    QtProgramsOnWayland() : session(GetParam()) {}

    // Whether a window of `width` x `height` shows on the output: its blank parts, between the
    // controls, in Qt's face (a fifth of Trivane's, most of Osmeric's), where before the output
    // had none.
    bool ShowsAWindowOf(int width, int height) const {
        return session.Screenshot().CountNear(e2e::QtWindowFace, 6) > width * height / 8;
    }

    e2e::WaylandSession session;
};

TEST_P(QtProgramsOnWayland, OsmericOpensNativelyWithoutAWordFromTheToolkit) {
    const auto program = session.Start(OSMERIC_PATH);
    EXPECT_TRUE(e2e::WaitUntil([&] { return ShowsAWindowOf(265, 118) || !program->IsRunning(); }) &&
                program->IsRunning())
        << program->StandardError();
    EXPECT_EQ(program->StandardError(), "");
}

TEST_P(QtProgramsOnWayland, TrivaneOpensNativelyWithoutAWordFromTheToolkit) {
    dx8::testing::InputDeviceFolder devices;
    devices.Plug("event0", dx8::testing::KeyboardDescription());
    std::vector<std::string> environment = e2e::PreloadEnvironment({SCRIPTED_INPUT_PRELOAD});
    environment.push_back("SCRIPTED_INPUT_FOLDER=" + devices.Folder());
    const auto program = session.Start(TRIVANE_PROGRAM, environment);
    EXPECT_TRUE(e2e::WaitUntil([&] { return ShowsAWindowOf(540, 158) || !program->IsRunning(); }) &&
                program->IsRunning())
        << program->StandardError();
    EXPECT_EQ(program->StandardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Compositors, QtProgramsOnWayland, testing::Values(Compositor::Weston, Compositor::Sway),
                         [](const auto& param) { return e2e::NameOf(param.param); });

}  // namespace
