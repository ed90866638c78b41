// Osmeric as a user meets it: the window opens with the box focused, a click on the button puts a
// GUID into the box, select all and copy put it on the clipboard, and the next click replaces it.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/runtime/testing/temporary_folder.h"

#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/wayland_session.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/harness/x_windows.h"
#include "tests/e2e/osmeric_screen.h"

namespace {

using namespace std::chrono_literals;

const std::regex GuidForm("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");

using osmeric_e2e::Button;
using osmeric_e2e::TextBox;

class OsmericTest : public testing::Test {
protected:
    void SetUp() override {
        program = session.Start(OSMERIC_PATH, {"QT_QPA_PLATFORM=xcb"});
        const auto found = e2e::WaitForWindow(display, osmeric_e2e::MainTitle);
        ASSERT_TRUE(found.has_value()) << program->StandardError();
        window = *found;
        client = e2e::ClientRect(display, window);
    }

    void ClickAt(const e2e::Rect& control) {
        e2e::Click(display, client.x + control.x + control.width / 2, client.y + control.y + control.height / 2);
    }

    // Selects all of the box's text and copies it, then waits for the clipboard to offer text
    // that `accept` takes.
    std::string CopyTheBox(const std::function<bool(const std::string&)>& accept) {
        e2e::TapKeyWith(display, XK_Control_L, XK_a);
        e2e::TapKeyWith(display, XK_Control_L, XK_c);
        std::string copied;
        e2e::WaitUntil([&] { return accept(copied = e2e::ReadClipboard(display)); }, e2e::PollEvery{20ms});
        return copied;
    }

    int DarkPixelsInTheBox() { return osmeric_e2e::DarkPixelsInTheBox(display, client); }

    e2e::XSession session;
    Display* display = session.Connection();
    std::unique_ptr<e2e::ChildProcess> program;
    Window window = 0;
    e2e::Rect client;
};

TEST_F(OsmericTest, AClickPutsAGuidInTheBoxThatCopiesToTheClipboardAndTheNextReplacesIt) {
    EXPECT_EQ(client.width, 265);
    EXPECT_EQ(client.height, 118);
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::FocusedWindow(display) == window; }));
    // Until its first paint the window is black; then the box shows empty, at most its text cursor.
    EXPECT_TRUE(e2e::WaitUntil([&] { return DarkPixelsInTheBox() <= TextBox.height; })) << "the box starts empty";

    // The box has the focus at start: what is typed goes into it.
    e2e::TapKey(display, XK_x);
    EXPECT_EQ(CopyTheBox([](const std::string& text) { return text == "x"; }), "x");

    ClickAt(Button);
    EXPECT_TRUE(e2e::WaitUntil([&] { return DarkPixelsInTheBox() > 200; })) << "the GUID shows in the box";
    e2e::SavePng(e2e::CaptureScreen(display), SCREENSHOT_FOLDER "/osmeric_after_click.png");
    ClickAt(TextBox);
    const std::string first = CopyTheBox([](const std::string& text) { return std::regex_match(text, GuidForm); });
    EXPECT_TRUE(std::regex_match(first, GuidForm)) << "copied: " << first;

    ClickAt(Button);
    ClickAt(TextBox);
    const std::string second =
        CopyTheBox([&](const std::string& text) { return text != first && std::regex_match(text, GuidForm); });
    EXPECT_TRUE(std::regex_match(second, GuidForm)) << "copied: " << second;
    EXPECT_NE(second, first) << "the second click replaces the first GUID";

    e2e::RequestClose(display, window);
    EXPECT_EQ(program->WaitForExit(), 0);
    EXPECT_EQ(program->StandardError().find("error"), std::string::npos) << program->StandardError();
}

TEST_F(OsmericTest, ByKeyboardAloneReturnAndKeypadEnterOnTheButtonEachMakeAGuidAndReturnInTheBoxNone) {
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::FocusedWindow(display) == window; }));
    e2e::TapKey(display, XK_x);
    e2e::TapKey(display, XK_Return);
    EXPECT_EQ(CopyTheBox([](const std::string& text) { return text == "x"; }), "x")
        << "Return in the box makes no GUID";

    // Tab goes to the button, and from the button round to the box again.
    std::string previous = "x";
    for (const KeySym press : {XK_Return, XK_KP_Enter}) {
        SCOPED_TRACE(press == XK_Return ? "Return" : "keypad Enter");
        e2e::TapKey(display, XK_Tab);
        e2e::TapKey(display, press);
        e2e::TapKey(display, XK_Tab);
        const std::string copied =
            CopyTheBox([&](const std::string& text) { return text != previous && std::regex_match(text, GuidForm); });
        EXPECT_TRUE(std::regex_match(copied, GuidForm)) << "copied: " << copied;
        previous = copied;
    }
}

TEST_F(OsmericTest, AnotherProgramDestroyingItsWindowEndsItWithOneLineAndStatusOne) {
    XDestroyWindow(display, window);
    XSync(display, False);
    EXPECT_EQ(program->WaitForExit(), 1) << program->StandardError();
    const std::string said = program->StandardError();
    EXPECT_TRUE(said.ends_with("Osmeric: another program destroyed the window \"A GUID Generation Program\"\n"))
        << said;
    EXPECT_EQ(said.find("XCB error"), std::string::npos) << "no error of later requests on the window: " << said;
}

TEST_F(OsmericTest, ClosingAtOnceEndsTheProgram) {
    e2e::RequestClose(display, window);
    EXPECT_EQ(program->WaitForExit(), 0) << program->StandardError();
}

// The rows and columns of `image` that hold dark pixels: text.
struct Ink {
    int left = -1, top = -1, right = -1, bottom = -1;
};
Ink InkOf(const e2e::Image& image) {
    Ink ink;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const e2e::Rgb& pixel = image.At(x, y);
            if (pixel.r > 110 || pixel.g > 110 || pixel.b > 110) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            if (ink.right < x) ink.right = x;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
        }
    return ink;
}

// A desktop whose font is 20 points, as GNOME, Xfce, Cinnamon or MATE gives it to Qt programs:
// where XDG_CURRENT_DESKTOP names such a desktop, Qt takes the font from GTK's settings. The
// caption shows whole, centred and clear of the button's edges, where a caption cut by them
// reaches both; the GUID's line shows whole in the box, clear of its top and bottom.
TEST(OsmericWithALargeDesktopFont, TheCaptionAndTheGuidShowWhole) {
    const rt::testing::TemporaryFolder config("osmeric-desktop-font");
    std::filesystem::create_directory(config.Path() + "/gtk-3.0");
    std::ofstream(config.Path() + "/gtk-3.0/settings.ini") << "[Settings]\ngtk-font-name=DejaVu Sans 20\n";
    e2e::XSession session;
    Display* display = session.Connection();
    const auto program = session.Start(
        OSMERIC_PATH, {"QT_QPA_PLATFORM=xcb", "XDG_CURRENT_DESKTOP=GNOME", "XDG_CONFIG_HOME=" + config.Path()});
    const auto window = e2e::WaitForWindow(display, osmeric_e2e::MainTitle);
    ASSERT_TRUE(window.has_value()) << program->StandardError();
    const e2e::Rect client = e2e::ClientRect(display, *window);
    EXPECT_EQ(client.width, 265) << "the window keeps its size";
    EXPECT_EQ(client.height, 118);

    e2e::Click(display, client.x + Button.x + Button.width / 2, client.y + Button.y + Button.height / 2);
    ASSERT_TRUE(e2e::WaitUntil([&] { return osmeric_e2e::DarkPixelsInTheBox(display, client) > 200; }))
        << program->StandardError();
    e2e::SavePng(e2e::CaptureScreen(display), SCREENSHOT_FOLDER "/osmeric_large_font.png");

    // Inside the button's one-pixel frame, where the caption is drawn.
    const e2e::Rect captionRoom{client.x + Button.x + 1, client.y + Button.y + 1, Button.width - 2, Button.height - 2};
    const Ink caption = InkOf(e2e::Capture(display, captionRoom));
    ASSERT_GE(caption.left, 0) << "the caption shows";
    const int leftGap = caption.left, rightGap = captionRoom.width - 1 - caption.right;
    EXPECT_GE(leftGap, 2) << "clear of the left edge";
    EXPECT_GE(rightGap, 2) << "clear of the right edge";
    EXPECT_LE(std::abs(leftGap - rightGap), 2) << "centred";
    EXPECT_GT(caption.top, 0);
    EXPECT_LT(caption.bottom, captionRoom.height - 1);

    // Inside the box's frame.
    const e2e::Rect textRoom{client.x + TextBox.x + 1, client.y + TextBox.y + 1, TextBox.width - 2, TextBox.height - 2};
    const Ink guid = InkOf(e2e::Capture(display, textRoom));
    ASSERT_GE(guid.top, 0) << "the GUID shows";
    EXPECT_GT(guid.top, 0) << "clear of the box's top";
    EXPECT_LT(guid.bottom, textRoom.height - 1) << "clear of the box's bottom";
}

// Natively on weston (no DISPLAY): the keyboard alone, through weston's seat, moves to the button,
// presses it and copies the GUID from the box; weston hands the copy to its XWayland's clipboard,
// where the test reads it.
TEST(OsmericOnWayland, MakesAGuidNatively) {
    e2e::WaylandSession session(e2e::Compositor::Weston, 640, 480);
    const auto program = session.Start(OSMERIC_PATH);
    // Up once its window shows its face on weston's background.
    ASSERT_TRUE(e2e::WaitUntil(
        [&] { return session.Screenshot().CountNear(e2e::QtWindowFace, 2) > 200 * 80 || !program->IsRunning(); }));
    ASSERT_TRUE(program->IsRunning()) << program->StandardError();
    Display* xwayland = nullptr;
    ASSERT_TRUE(
        e2e::WaitUntil([&] { return (xwayland = XOpenDisplay(session.XWaylandDisplay().c_str())) != nullptr; }));
    session.TapKey("Tab");           // from the box to the button
    session.TapKey("space");         // presses it
    session.TapKey("Tab", "shift");  // back to the box
    std::string copied;
    EXPECT_TRUE(e2e::WaitUntil(
        [&] {
            session.TapKey("a", "ctrl");
            session.TapKey("c", "ctrl");
            return std::regex_match(copied = e2e::ReadClipboard(xwayland), GuidForm);
        },
        e2e::PollEvery{std::chrono::milliseconds(100)}))
        << "copied: " << copied;
    e2e::SavePng(session.Screenshot(), SCREENSHOT_FOLDER "/osmeric_native_weston.png");
    XCloseDisplay(xwayland);
    EXPECT_TRUE(program->IsRunning()) << program->StandardError();
}

}  // namespace
