// The system keyboard on a real X server: keys injected with XTest while another client's window
// has the focus reach the device's event and its state; the loss of the server is survived.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "directx8_services/directx8.h"
#include "directx8_services/input_statuses.h"
#include "directx8_services/testing/keyboard_events.h"
#include "platform/forms/testing/offscreen.h"
#include "platform/runtime/error_trap.h"
#include "platform/runtime/testing/program_recorder.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/x_input.h"
#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/harness/x_windows.h"

namespace {

using dx8::testing::RecordingWindow;

// The keyboard device as a program opens it, on the X server `session`.
struct OpenedKeyboard {
    explicit OpenedKeyboard(const e2e::XSession& session) {
        forms::testing::EnsureApplication();
        qputenv("DISPLAY", session.DisplayName().c_str());
        qunsetenv("WAYLAND_DISPLAY");  // an X11 session: the X server's keyboard first
        dx = CreateDirectX8();
        auto opened = dx8::testing::OpenAcquiredKeyboard(*dx, window);
        device = opened.device;
        eventHandle = opened.eventHandle;
    }

    // Runs the event loop until the next DXCallback after `action`; false if the wait limit
    // comes first.
    bool Woken(const std::function<void()>& action) {
        const std::size_t before = window.calls.size();
        action();
        const auto limit = std::chrono::steady_clock::now() + e2e::WaitLimit;
        forms::testing::RunEventsUntil(
            [&] { return window.calls.size() > before || std::chrono::steady_clock::now() >= limit; });
        return window.calls.size() > before;
    }

    rt::testing::ProgramRecorder errors;
    RecordingWindow window;
    std::shared_ptr<DirectX8> dx;
    std::shared_ptr<DirectInputDevice8> device;
    std::int32_t eventHandle = 0;
};

TEST(X11Keyboard, KeysTypedIntoAnotherWindowWakeTheEventAndShowInTheState) {
    e2e::XSession session;
    Display* display = session.Connection();
    OpenedKeyboard keyboard(session);
    const Window other = e2e::OpenOtherApplicationWindow(display, "Other application", {20, 20, 200, 100});
    ASSERT_EQ(e2e::FocusedWindow(display), other);

    struct Key {
        KeySym symbol;
        int scanCode;
    };
    for (const Key key : {Key{XK_a, 30}, Key{XK_Control_R, 157}, Key{XK_Up, 200}, Key{XK_KP_Divide, 181}}) {
        SCOPED_TRACE(XKeysymToString(key.symbol));
        DIKEYBOARDSTATE state;
        ASSERT_TRUE(keyboard.Woken([&] { e2e::PressKey(display, key.symbol); }));
        EXPECT_EQ(keyboard.window.calls.back(), keyboard.eventHandle);
        ASSERT_EQ(rt::RunStep([&] { keyboard.device->GetDeviceStateKeyboard(state); }).number, rt::S_OK);
        EXPECT_EQ(state.key[key.scanCode], 0x80);
        int down = 0;
        for (std::uint8_t byte : state.key) down += byte != 0;
        EXPECT_EQ(down, 1) << "only the pressed key is down";

        ASSERT_TRUE(keyboard.Woken([&] { e2e::ReleaseKey(display, key.symbol); }));
        ASSERT_EQ(rt::RunStep([&] { keyboard.device->GetDeviceStateKeyboard(state); }).number, rt::S_OK);
        EXPECT_EQ(state.key[key.scanCode], 0);
    }
    EXPECT_EQ(keyboard.window.deepest, 1);
    EXPECT_TRUE(keyboard.errors.errorReports.empty());
}

TEST(X11Keyboard, EachKeyIsJudgedByTheCooperativeWindowsFocusAtTheMomentItCame) {
    e2e::XSession session;
    Display* display = session.Connection();
    OpenedKeyboard keyboard(session);
    const Window ours = e2e::OpenOtherApplicationWindow(display, "The keyboard's window", {300, 20, 200, 100});
    const Window other = e2e::OpenOtherApplicationWindow(display, "Other application", {20, 20, 200, 100});
    keyboard.device->SetCooperativeLevel(static_cast<std::intptr_t>(ours), DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    const auto focusOn = [&](Window window) {
        return keyboard.Woken([&] {
            e2e::Activate(display, window);
            ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::FocusedWindow(display) == window; }));
        });
    };
    const auto read = [&] {
        DIKEYBOARDSTATE state;
        WindowFocusState focus;
        EXPECT_EQ(rt::RunStep([&] { keyboard.device->GetDeviceStateKeyboard(state); }).number, rt::S_OK);
        keyboard.device->GetWindowFocusState(focus);
        return std::pair{state.key[30], focus};
    };

    ASSERT_TRUE(focusOn(ours)) << "the focus coming wakes the device";
    ASSERT_TRUE(keyboard.Woken([&] { e2e::PressKey(display, XK_a); }));
    auto [a, focus] = read();
    EXPECT_EQ(a, 0x80);
    EXPECT_TRUE(focus.held);
    EXPECT_EQ(focus.typedInto.key[30], 0x80) << "went down in the window";
    ASSERT_TRUE(keyboard.Woken([&] { e2e::ReleaseKey(display, XK_a); }));

    // The focus moved and the key came at once: the key went elsewhere, whatever the toolkit thinks.
    e2e::Activate(display, other);
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::FocusedWindow(display) == other; }));
    e2e::PressKey(display, XK_a);
    forms::testing::RunEventsUntil([&] { return read().first == 0x80; });
    std::tie(a, focus) = read();
    EXPECT_FALSE(focus.held);
    EXPECT_EQ(focus.typedInto.key[30], 0);

    ASSERT_TRUE(focusOn(ours));
    std::tie(a, focus) = read();
    EXPECT_TRUE(focus.held) << "the window has the focus again";
    EXPECT_EQ(focus.typedInto.key[30], 0) << "the key held went down elsewhere";
    ASSERT_TRUE(keyboard.Woken([&] { e2e::ReleaseKey(display, XK_a); }));

    // A window that is not on the server (another window system's) holds no focus and ends nothing.
    keyboard.device->SetCooperativeLevel(0x7ffffff, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    ASSERT_TRUE(keyboard.Woken([&] { e2e::PressKey(display, XK_a); }));
    std::tie(a, focus) = read();
    EXPECT_EQ(a, 0x80);
    EXPECT_FALSE(focus.held);
    e2e::ReleaseKey(display, XK_a);
    EXPECT_TRUE(keyboard.errors.errorReports.empty());
    EXPECT_TRUE(keyboard.errors.endStatuses.empty());
}

TEST(X11Keyboard, TheLossOfTheServerIsReportedAndLeavesTheDeviceNotAcquired) {
    auto session = std::make_unique<e2e::XSession>(e2e::ScreenOptions{.windowManager = false});
    OpenedKeyboard keyboard(*session);

    testing::internal::CaptureStderr();
    ASSERT_TRUE(keyboard.Woken([&] { session.reset(); })) << "the loss wakes the program";
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("lost the connection to the X server"), std::string::npos) << said;

    DIKEYBOARDSTATE state;
    EXPECT_EQ(rt::RunStep([&] { keyboard.device->GetDeviceStateKeyboard(state); }).number, DIERR_NOTACQUIRED);
    EXPECT_EQ(rt::RunStep([&] { keyboard.device->GetDeviceStateKeyboard(state); }).number, DIERR_NOTACQUIRED);
    // The lost server's display number is free again, and another test's X server may take it at
    // once: the keyboard is asked to open on a server's socket that cannot exist instead.
    qputenv("DISPLAY", "/nonexistent/X11-unix/X0:0");
    EXPECT_EQ(rt::RunStep([&] { keyboard.device->Acquire(); }).number, dx8::DIERR_INPUTLOST)
        << "there is no server to open the keyboard on";
    EXPECT_EQ(rt::RunStep([&] { keyboard.device->GetDeviceStateKeyboard(state); }).number, DIERR_NOTACQUIRED);
    EXPECT_TRUE(keyboard.errors.errorReports.empty());
}

}  // namespace
