// The programs as an installed tree holds them, started the way a desktop's menu starts them:
// snowman through its link in games finds its pictures in its own folder, where links lead to the
// games' data, and shows them; Trivane and Osmeric open their windows. PROGRAM_PREFIX names the
// tree's prefix (its usr).

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/harness/x_windows.h"
#include "tests/e2e/snowman_screen.h"

namespace {

namespace fs = std::filesystem;

fs::path Prefix() {
    const char* prefix = std::getenv("PROGRAM_PREFIX");
    return prefix ? fs::path(prefix) : fs::path();
}

TEST(InstalledPrograms, SnowmanStartedThroughItsLinkInGamesShowsThePicturesOfTheGamesData) {
    const fs::path link = Prefix() / "games/snowman";
    const fs::path folder = Prefix() / "lib/games/snowkeysguids";
    const fs::path pictures = Prefix() / "share/games/snowkeysguids";
    // Every link relative, so that the tree can be moved.
    for (const fs::path& each : {link, folder / "flake.bmp", folder / "Snowman.bmp"}) {
        ASSERT_TRUE(fs::is_symlink(each)) << each;
        EXPECT_TRUE(fs::read_symlink(each).is_relative()) << each << " -> " << fs::read_symlink(each);
    }
    EXPECT_EQ(fs::canonical(link), fs::canonical(folder / "snowman"));
    for (const char* name : {"flake.bmp", "Snowman.bmp"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(pictures / name))) << pictures / name;
        EXPECT_EQ(fs::canonical(folder / name), fs::canonical(pictures / name));
    }

    e2e::XSession session(e2e::ScreenOptions{640, 480, 16, true});
    auto program = session.Start(link);
    const auto window = e2e::WaitForWindow(session.Connection(), "Form1");
    ASSERT_TRUE(window.has_value()) << program->StandardError();
    const e2e::Image snowman = e2e::LoadPicture(pictures / "Snowman.bmp");
    EXPECT_TRUE(e2e::WaitUntil([&] { return e2e::ShowsTheSnowman(session.Connection(), snowman); }))
        << program->StandardError();
    // The flake picture is white on black; some of it shows in the sky above the snowman.
    EXPECT_TRUE(e2e::WaitUntil([&] {
        const e2e::Image sky = e2e::Capture(session.Connection(), {0, 0, 640, e2e::SnowmanRow});
        return sky.CountNear({235, 240, 255}, 25) > 80 * 3;
    })) << "flakes in the sky";

    // Esc reaches snowman once the window manager has given it the focus.
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::FocusedWindow(session.Connection()) == *window; }));
    e2e::TapKey(session.Connection(), XK_Escape);
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
}

TEST(InstalledPrograms, TrivaneAndOsmericOpenTheirWindowsAndEndWhenClosed) {
    const struct {
        const char* program;
        const char* title;
    } cases[] = {{"Trivane", "Trivane - Keyboard"}, {"Osmeric", "A GUID Generation Program"}};
    e2e::XSession session;
    for (const auto& [name, title] : cases) {
        SCOPED_TRACE(name);
        auto program = session.Start(Prefix() / "bin" / name, {"QT_QPA_PLATFORM=xcb"});
        const auto window = e2e::WaitForWindow(session.Connection(), title);
        ASSERT_TRUE(window.has_value()) << program->StandardError();
        e2e::RequestClose(session.Connection(), *window);
        EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
    }
}

}  // namespace
