// The application entry: the window system it picks, what it says on standard error, and the
// command line it does not take. Each run is a fresh process of its own (a death test), before any
// QApplication exists.

#include "platform/forms/application.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "platform/forms/window_system.h"
#include "platform/runtime/testing/temporary_folder.h"

namespace {

// A runtime folder of the tests' own, so that Qt has no reason to speak of it. The test process
// makes it and removes it when it ends; the death tests' children, which end without cleaning up,
// inherit its path through the environment instead of making folders of their own.
std::string TestsRuntimeFolder() {
    static std::optional<rt::testing::TemporaryFolder> folder;
    if (const char* inherited = std::getenv("APPLICATION_TEST_RUNTIME")) return inherited;
    folder.emplace("application-test");
    setenv("APPLICATION_TEST_RUNTIME", folder->Path().c_str(), 1);
    return folder->Path();
}
const std::string runtimeFolder = TestsRuntimeFolder();

// Runs a program whose start-up window says what it saw on standard error and ends.
[[noreturn]] void RunProgramThatSays(const std::function<std::string()>& whatItSaw) {
    setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
    forms::RunProgram("Tester", [&] {
        std::fprintf(stderr, "saw %s\n", whatItSaw().c_str());
        std::exit(0);
        return std::make_unique<forms::Form>();
    });
    std::exit(2);
}

TEST(RunProgramDeathTest, AWindowSystemQtCannotUseEndsWithItsMessageAfterTheNameAndFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("QT_QPA_PLATFORM", "no-such-window-system", 1);
    EXPECT_EXIT(RunProgramThatSays([] { return std::string(); }), testing::ExitedWithCode(1),
                "Tester: qt.qpa.plugin: Could not find the Qt platform plugin \"no-such-window-system\"(.|\n)*"
                "Tester: This application failed to start");
}

TEST(RunProgramDeathTest, WithNothingToShowAWindowOnItSaysWhatIsMissing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    setenv("WAYLAND_DISPLAY", "/nonexistent/wayland-stale", 1);
    EXPECT_EXIT(RunProgramThatSays([] { return std::string(); }), testing::ExitedWithCode(1),
                "^Tester: no display to show the window on: WAYLAND_DISPLAY names /nonexistent/wayland-stale, "
                "which is not a socket; start the program from a desktop session, or set DISPLAY or "
                "WAYLAND_DISPLAY to one that runs\n$");
}

TEST(RunProgramDeathTest, QtIsGivenOnlyTheProgramsName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EXPECT_EXIT(RunProgramThatSays([] { return QCoreApplication::arguments().join(' ').toStdString(); }),
                testing::ExitedWithCode(0), "^saw Tester\n$");
}

TEST(RunProgramDeathTest, QtsMessagesStartWithTheProgramsName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EXPECT_EXIT(RunProgramThatSays([] {
                    qWarning("a warning of the toolkit's");
                    return std::string("it");
                }),
                testing::ExitedWithCode(0), "^Tester: a warning of the toolkit's\nsaw it\n$");
}

TEST(WindowSystem, TheXServerWhereDisplayNamesOneTheCompositorNativelyOtherwise) {
    struct Case {
        bool xServer, waylandCompositor;
        const char* systems;
    };
    for (const Case& c : {Case{true, false, "xcb"}, Case{true, true, "xcb;wayland"}, Case{false, true, "wayland"},
                          Case{false, false, ""}}) {
        const rt::DesktopSession session{
            .xServer = c.xServer, .waylandCompositor = c.waylandCompositor, .waylandSocket = {}};
        EXPECT_EQ(forms::WindowSystemsFor(session), c.systems) << c.xServer << c.waylandCompositor;
    }
}

}  // namespace
