// The three programs on the desktops most people sit at, as a user's eye meets them: GNOME's
// mutter and KDE's kwin as Wayland compositors, each nested in a private Xvfb, with the programs
// their native clients or X11 clients of the compositor's XWayland; and mutter as an X11 window
// manager. On each: snowman covers the output with its scene, hides the cursor and ends on Esc
// with 0; its error report shows for a missing picture; Trivane's window shows a held key pressed;
// Osmeric puts a GUID into its box.
//
// What the output shows is read from the Xvfb, and keys are XTest's there, whatever the desktop:
// nothing here asks the compositor or the window manager where a window is.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "directx8_services/testing/scripted_input_devices.h"
#include "keyboard_viewer/key_buttons.h"
#include "platform/geometry/twips.h"
#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/wayland_session.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/snowman_screen.h"

namespace {

using namespace std::chrono_literals;
using e2e::Compositor;
using e2e::XWayland;

constexpr int Width = 640;
constexpr int Height = 480;

struct Desktop {
    std::string name;
    // None: an X11 desktop with mutter as its window manager.
    std::optional<Compositor> compositor;
    XWayland xwayland = XWayland::Served;
    // The programs as X11 clients of the compositor's XWayland, as in a Wayland desktop session
    // where DISPLAY names it.
    bool throughXWayland = false;
};

void PrintTo(const Desktop& desktop, std::ostream* out) { *out << desktop.name; }

// One of those desktops, started for a test.
class RunningDesktop {
public:
    explicit RunningDesktop(const Desktop& desktop) : desktop_(desktop) {
        if (desktop.compositor) {
            wayland_.emplace(*desktop.compositor, Width, Height, desktop.xwayland);
        } else {
            x11_.emplace(
                e2e::ScreenOptions{.width = Width, .height = Height, .family = e2e::WindowManagerFamily::Mutter});
        }
    }

    // The X server whose screen is the output and whose XTest keys reach the desktop.
    Display* Host() const { return wayland_ ? wayland_->HostConnection() : x11_->Connection(); }

    std::unique_ptr<e2e::ChildProcess> Start(const std::string& path,
                                             const std::vector<std::string>& environment = {}) const {
        if (x11_) return x11_->Start(path, environment);
        if (desktop_.throughXWayland) return wayland_->StartWithXWayland(path, environment);
        return wayland_->Start(path, environment);
    }

    e2e::Image Screenshot() const { return e2e::Capture(Host(), {0, 0, Width, Height}); }

    // Taps `key` until `done` holds: a key typed before the new window has the keyboard goes
    // wherever the focus still is. Only for keys that may come twice.
    template <typename Condition>
    bool TapKeyUntil(KeySym key, Condition&& done) const {
        return e2e::WaitUntil(
            [&] {
                if (done()) return true;
                e2e::TapKey(Host(), key);
                return false;
            },
            e2e::PollEvery{200ms});
    }

    bool DesktopRunning() const { return !wayland_ || wayland_->CompositorRunning(); }
    std::string DesktopLog() const {
        return wayland_ ? wayland_->CompositorLog() : x11_->WindowManager().StandardError();
    }

private:
    Desktop desktop_;
    std::optional<e2e::WaylandSession> wayland_;
    std::optional<e2e::XSession> x11_;
};

// How many pixels of `now` differ clearly from `before`.
int ChangedPixels(const e2e::Image& before, const e2e::Image& now) {
    int changed = 0;
    for (std::size_t i = 0; i < now.pixels.size(); ++i) {
        const e2e::Rgb& a = before.pixels[i];
        const e2e::Rgb& b = now.pixels[i];
        if (std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24) ++changed;
    }
    return changed;
}

int Brightness(const e2e::Rgb& pixel) { return (299 * pixel.r + 587 * pixel.g + 114 * pixel.b) / 1000; }

// The pixels of `now` far darker than in `before`, and the rectangle around them.
struct Darkened {
    int count = 0;
    e2e::Rect around;
};
Darkened DarkenedPixels(const e2e::Image& before, const e2e::Image& now) {
    Darkened darkened;
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = 0; y < now.height; ++y) {
        for (int x = 0; x < now.width; ++x) {
            if (Brightness(now.At(x, y)) * 10 >= Brightness(before.At(x, y)) * 6) continue;
            ++darkened.count;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (darkened.count > 0) darkened.around = {left, top, right - left + 1, bottom - top + 1};
    return darkened;
}

// The screen once a new window's first paint has settled: two screenshots in a row alike, with
// at least `facePixels` in Qt's window face.
std::optional<e2e::Image> SettledScreen(const RunningDesktop& desktop, int facePixels) {
    e2e::Image last = desktop.Screenshot();
    const bool settled = e2e::WaitUntil(
        [&] {
            const e2e::Image now = desktop.Screenshot();
            const bool same = ChangedPixels(last, now) == 0;
            last = now;
            return same && now.CountNear(e2e::QtWindowFace, 6) >= facePixels;
        },
        e2e::PollEvery{100ms});
    if (!settled) return std::nullopt;
    return last;
}

class OnTheDesktop : public testing::TestWithParam<Desktop> {
protected:
    OnTheDesktop() : desktop(GetParam()) {}

    void SaveScreenshot(const std::string& what) {
        e2e::SavePng(desktop.Screenshot(), SCREENSHOT_FOLDER "/" + what + "_" + GetParam().name + ".png");
    }

    RunningDesktop desktop;
};

// The snowman at its place at the lower left of the output, under a black sky: the scene covers
// the whole output, as it would not if the window were smaller or offset.
bool ShowsTheWholeScene(const e2e::Image& shown, const e2e::Image& snowman) {
    return e2e::ShowsTheSnowman(shown, snowman) &&
           shown.Crop({0, 0, Width, e2e::SnowmanRow}).CountNear({0, 0, 0}, 8) > Width * e2e::SnowmanRow * 9 / 10;
}

TEST_P(OnTheDesktop, SnowmanCoversTheOutputHidesTheCursorAndEndsOnEsc) {
    const e2e::Image snowman = e2e::LoadPicture(SNOWMAN_PICTURE);
    const auto program = desktop.Start(SNOWMAN_PATH);
    EXPECT_TRUE(
        e2e::WaitUntil([&] { return ShowsTheWholeScene(desktop.Screenshot(), snowman) || !program->IsRunning(); }) &&
        program->IsRunning())
        << "the snowman at the lower left of a black sky over the whole output: " << program->StandardError();
    SaveScreenshot("snowman");
    // The cursor moved over the sky shows nothing: the middle of the sky is black but for flakes,
    // and the host shows no cursor of its own there.
    e2e::MovePointer(desktop.Host(), Width / 2 + 8, Height / 2 + 8);
    e2e::MovePointer(desktop.Host(), Width / 2, Height / 2);
    EXPECT_TRUE(e2e::WaitUntil([&] {
        return !e2e::CurrentCursor(desktop.Host()).anyVisiblePixel &&
               desktop.Screenshot().Crop({Width / 2, Height / 2, 16, 16}).CountNear({0, 0, 0}, 8) > 16 * 16 * 3 / 4;
    })) << "no cursor over the snowfall";
    EXPECT_TRUE(desktop.TapKeyUntil(XK_Escape, [&] { return !program->IsRunning(); }));
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
    EXPECT_TRUE(desktop.DesktopRunning()) << desktop.DesktopLog();
}

// The light pixels of a box, zenity's or SDL's, where the bare desktops are dark.
int LightPixels(const e2e::Image& shown) {
    return static_cast<int>(std::count_if(shown.pixels.begin(), shown.pixels.end(),
                                          [](const e2e::Rgb& pixel) { return Brightness(pixel) > 180; }));
}

TEST_P(OnTheDesktop, SnowmanShowsItsErrorReportForAMissingPicture) {
    e2e::ScratchFolder folder;
    const std::filesystem::path copy = folder.CopyOf(SNOWMAN_PATH);
    const auto program = desktop.Start(copy);
    // The report on standard error, and a box of some 100 x 60 light pixels or more on the screen,
    // while the program waits for it.
    const auto reported = [&] { return program->StandardError().find("snowman: Run-time error") != std::string::npos; };
    EXPECT_TRUE(e2e::WaitUntil([&] {
                    return (reported() && LightPixels(desktop.Screenshot()) > 100 * 60) || !program->IsRunning();
                }) &&
                program->IsRunning())
        << "the error box shows: " << program->StandardError();
    SaveScreenshot("snowman_error_box");
    EXPECT_NE(program->StandardError().find((folder.Path() / "flake.bmp").string()), std::string::npos)
        << program->StandardError();
    EXPECT_TRUE(desktop.TapKeyUntil(XK_Return, [&] { return !program->IsRunning(); })) << "Return dismisses the box";
    EXPECT_EQ(program->WaitForExit(), 1) << program->StandardError();
    EXPECT_TRUE(desktop.DesktopRunning()) << desktop.DesktopLog();
}

// The size of the key with this scan code, in pixels.
e2e::Rect KeySize(int scanCode) {
    for (const KeyButton& key : KeyButtons) {
        if (key.index == scanCode)
            return {0, 0, geometry::TwipsToPixels(key.width), geometry::TwipsToPixels(key.height)};
    }
    throw std::out_of_range("no key " + std::to_string(scanCode));
}

TEST_P(OnTheDesktop, TrivaneShowsAHeldKeyPressed) {
    // On a Wayland desktop Trivane reads the kernel's keyboards, here a fake one; on X11 the X
    // server's, where XTest's keys arrive.
    const bool kernel = GetParam().compositor.has_value();
    dx8::testing::InputDeviceFolder devices;
    devices.Plug("event0", dx8::testing::KeyboardDescription());
    std::vector<std::string> environment;
    if (kernel) {
        environment = e2e::PreloadEnvironment({SCRIPTED_INPUT_PRELOAD});
        environment.push_back("SCRIPTED_INPUT_FOLDER=" + devices.Folder());
    }
    const auto program = desktop.Start(TRIVANE_PROGRAM, environment);
    // A fifth of Trivane's 540 x 158 window is blank, in Qt's face.
    constexpr int FacePixels = 540 * 158 / 8;
    const auto idle = SettledScreen(desktop, FacePixels);
    ASSERT_TRUE(idle.has_value()) << "Trivane's window shows: " << program->StandardError();
    // Pressed again until something darkens: a key pressed before Trivane has read its keyboard's
    // state is missed, and a second press of a held key changes nothing.
    const e2e::Rect key = KeySize(30);
    const auto press = [&] { kernel ? devices.Press("event0", KEY_A) : e2e::PressKey(desktop.Host(), XK_a); };
    EXPECT_TRUE(e2e::WaitUntil(
        [&] {
            if (DarkenedPixels(*idle, desktop.Screenshot()).count > key.width * key.height / 2) return true;
            press();
            return false;
        },
        e2e::PollEvery{200ms}))
        << "A looks pressed: " << program->StandardError();
    const auto held = SettledScreen(desktop, FacePixels);
    ASSERT_TRUE(held.has_value());
    SaveScreenshot("trivane_a_held");
    // Let go, A comes up: what was darker while it was held is one key of A's size. (Compared with
    // the screen after, not before, so that the window's own change meanwhile, its title bar once
    // the compositor focuses it, is not taken for the key.)
    if (kernel)
        devices.Release("event0", KEY_A);
    else
        e2e::ReleaseKey(desktop.Host(), XK_a);
    EXPECT_TRUE(e2e::WaitUntil([&] {
        return DarkenedPixels(desktop.Screenshot(), *held).count > key.width * key.height / 2;
    })) << "A comes up";
    const auto up = SettledScreen(desktop, FacePixels);
    ASSERT_TRUE(up.has_value());
    const Darkened pressed = DarkenedPixels(*up, *held);
    EXPECT_NEAR(pressed.around.width, key.width, 3) << "one key of A's size was darker while held";
    EXPECT_NEAR(pressed.around.height, key.height, 3);
    EXPECT_TRUE(program->IsRunning()) << program->StandardError();
}

TEST_P(OnTheDesktop, OsmericPutsAGuidIntoItsBox) {
    const auto program = desktop.Start(OSMERIC_PATH);
    // Most of Osmeric's 265 x 118 window is blank, in Qt's face.
    const auto before = SettledScreen(desktop, 265 * 118 / 2);
    ASSERT_TRUE(before.has_value()) << "Osmeric's window shows: " << program->StandardError();
    // The box has the focus at start; Tab moves it to the button, whose Space makes a GUID. Keys
    // typed before the new window has the keyboard are lost: Tab and Space again until the GUID
    // shows (a Tab too many takes the focus back to the box, where a space shows nothing).
    EXPECT_TRUE(e2e::WaitUntil(
        [&] {
            // 38 characters of dark text where the box was empty.
            if (DarkenedPixels(*before, desktop.Screenshot()).count > 38 * 8) return true;
            e2e::TapKey(desktop.Host(), XK_Tab);
            e2e::TapKey(desktop.Host(), XK_space);
            return false;
        },
        e2e::PollEvery{300ms}))
        << "a GUID in the box: " << program->StandardError();
    SaveScreenshot("osmeric_guid");
    EXPECT_TRUE(program->IsRunning()) << program->StandardError();
}

INSTANTIATE_TEST_SUITE_P(, OnTheDesktop,
                         testing::Values(Desktop{"mutter", Compositor::Mutter},
                                         Desktop{"mutter_no_x11", Compositor::Mutter, XWayland::NotServed},
                                         Desktop{"mutter_xwayland", Compositor::Mutter, XWayland::Served, true},
                                         Desktop{"kwin", Compositor::Kwin, XWayland::NotServed},
                                         Desktop{"kwin_with_xwayland", Compositor::Kwin},
                                         Desktop{"kwin_xwayland", Compositor::Kwin, XWayland::Served, true},
                                         Desktop{"mutter_x11", std::nullopt}),
                         [](const testing::TestParamInfo<Desktop>& tested) { return tested.param.name; });

}  // namespace
