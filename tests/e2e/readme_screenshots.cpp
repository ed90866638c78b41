// Makes the README's screenshots from the real programs, each in a private X server with openbox:
//   readme_screenshots FOLDER
// snowman.png: the whole 640 x 480 screen at 16 bits per pixel once the snowman and flakes show;
// Trivane.png: its window, frame included, while A is held down in another application;
// Osmeric.png: its window, frame included, after a click on its button has put a GUID in the box.

#include <X11/keysym.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/harness/x_windows.h"
#include "tests/e2e/osmeric_screen.h"
#include "tests/e2e/snowman_screen.h"
#include "tests/e2e/trivane_screen.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition, const std::string& what) {
    if (!condition) throw std::runtime_error(what);
}

// The window with the frame the window manager put around it, in root coordinates.
e2e::Rect WithFrame(Display* display, Window window) {
    const e2e::Rect client = e2e::ClientRect(display, window);
    const auto extents = e2e::CardinalProperty(display, window, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
    if (extents.size() != 4) return client;
    const int left = static_cast<int>(extents[0]), right = static_cast<int>(extents[1]);
    const int top = static_cast<int>(extents[2]), bottom = static_cast<int>(extents[3]);
    return {client.x - left, client.y - top, client.width + left + right, client.height + top + bottom};
}

void Snowman(const fs::path& out) {
    e2e::XSession session(e2e::ScreenOptions{640, 480, 16, true});
    auto program = session.Start(SNOWMAN_PATH);
    Display* display = session.Connection();
    Require(e2e::WaitForWindow(display, "Form1").has_value(), "snowman opened no window: " + program->StandardError());
    const e2e::Image snowman = e2e::LoadPicture(SNOWMAN_PICTURE);
    Require(e2e::WaitUntil([&] { return e2e::ShowsTheSnowman(display, snowman); }),
            "snowman shows no snowman: " + program->StandardError());
    e2e::SavePng(e2e::CaptureScreen(display), out);
    e2e::TapKey(display, XK_Escape);
    program->WaitForExit();
}

void Trivane(const fs::path& out) {
    trivane_e2e::RunningTrivane trivane(TRIVANE_PROGRAM);
    constexpr int A = 30;
    e2e::PressKey(trivane.Connection(), XK_a);
    const bool shown = trivane.WaitForPressed({A});
    const e2e::Image window = e2e::Capture(trivane.Connection(), WithFrame(trivane.Connection(), trivane.MainWindow()));
    e2e::ReleaseKey(trivane.Connection(), XK_a);
    Require(shown, "Trivane shows no pressed A: " + trivane.Program().StandardError());
    e2e::SavePng(window, out);
}

void Osmeric(const fs::path& out) {
    e2e::XSession session;
    auto program = session.Start(OSMERIC_PATH, {"QT_QPA_PLATFORM=xcb"});
    Display* display = session.Connection();
    const auto window = e2e::WaitForWindow(display, osmeric_e2e::MainTitle);
    Require(window.has_value(), "Osmeric opened no window: " + program->StandardError());
    const e2e::Rect client = e2e::ClientRect(display, *window);
    const e2e::Rect& button = osmeric_e2e::Button;
    e2e::Click(display, client.x + button.x + button.width / 2, client.y + button.y + button.height / 2);
    e2e::MovePointer(display, 0, 0);  // no hover highlight on the button in the picture
    Require(e2e::WaitUntil([&] { return osmeric_e2e::DarkPixelsInTheBox(display, client) > 200; }),
            "Osmeric shows no GUID: " + program->StandardError());
    e2e::SavePng(e2e::Capture(display, WithFrame(display, *window)), out);
    e2e::RequestClose(display, *window);
    program->WaitForExit();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    try {
        fs::create_directories(folder);
        Snowman(folder / "snowman.png");
        Trivane(folder / "Trivane.png");
        Osmeric(folder / "Osmeric.png");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
