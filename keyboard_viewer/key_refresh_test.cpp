#include <gtest/gtest.h>

#include <QTimer>
#include <optional>
#include <set>

#include "directx8_services/testing/scripted_directx8.h"
#include "keyboard_viewer/frm_main.h"
#include "platform/forms/application.h"
#include "platform/forms/testing/offscreen.h"
#include "platform/runtime/testing/program_recorder.h"

namespace {

using dx8::testing::ScriptedDirectX8;
using dx8::testing::ScriptedKeyboardDevice;

// The buttons that are on.
std::set<int> ButtonsOn(const frmMain& form) {
    std::set<int> on;
    for (int i = 0; i <= 255; ++i) {
        const forms::OptionButton* button = form.btnKey.Find(static_cast<std::int16_t>(i));
        if (button && button->Value()) on.insert(i);
    }
    return on;
}

constexpr int LeftCtrl = 29, A = 30, S = 31, LeftShift = 42, ScrollLock = 70, RightCtrl = 157,
              PrintScreen = 183, Pause = 197, Up = 200, Left = 203;

struct Pass {
    std::set<int> held;
    bool acquired = true;  // whether the device is acquired when the pass starts
    std::int32_t eventid = ScriptedDirectX8::EventHandle;
    std::set<int> expectOn;
    bool expectAcquire = false;
};

struct RefreshCase {
    const char* name;
    std::vector<Pass> passes;
};

const RefreshCase RefreshCases[] = {
    {"SingleKeyThenItsRelease", {{.held = {A}, .expectOn = {A}}, {.held = {}, .expectOn = {}}}},
    {"ShiftAndAShowOnlyShift", {{.held = {A, LeftShift}, .expectOn = {LeftShift}}}},
    {"BothCtrlShowOnlyRightCtrl", {{.held = {LeftCtrl, RightCtrl}, .expectOn = {RightCtrl}}}},
    {"UpAndLeftShowOnlyLeft", {{.held = {Up, Left}, .expectOn = {Left}}}},
    {"HeldKeyAndKeysWithoutButtons", {{.held = {A, ScrollLock, PrintScreen, Pause}, .expectOn = {A}}}},
    {"OnlyKeysWithoutButtons", {{.held = {ScrollLock, PrintScreen, Pause}, .expectOn = {}}}},
    {"LostAcquisitionReacquiresAndShowsTheLastStateThenTheCurrentOne",
     {{.held = {S}, .expectOn = {S}},
      {.held = {A}, .acquired = false, .expectOn = {S}, .expectAcquire = true},
      {.held = {A}, .expectOn = {A}}}},
    {"EventIdHasNoInfluence",
     {{.held = {A}, .eventid = 0, .expectOn = {A}},
      {.held = {A}, .eventid = 12345, .expectOn = {A}},
      {.held = {S}, .eventid = -1, .expectOn = {S}}}},
    {"PassBeforeAnySuccessfulReadTurnsEveryButtonOff",
     {{.held = {A}, .acquired = false, .expectOn = {}, .expectAcquire = true}}},
};

// A Trivane whose window has loaded, on a scripted keyboard.
struct LoadedTrivane : forms::testing::WithApplication {
    LoadedTrivane() { forms::LoadStartupForm(form); }

    std::shared_ptr<ScriptedDirectX8> root = std::make_shared<ScriptedDirectX8>();
    ScriptedKeyboardDevice& keyboard = *root->keyboard;
    frmMain form{[this] { return root; }};
};

class RefreshTest : public testing::Test, public LoadedTrivane {
protected:
    rt::testing::ProgramRecorder program{"Trivane"};
};

TEST(Refresh, ShowsTheHeldKeyWithTheHighestScanCode) {
    rt::testing::ProgramRecorder program{"Trivane"};
    for (const RefreshCase& refreshCase : RefreshCases) {
        SCOPED_TRACE(refreshCase.name);
        LoadedTrivane trivane;
        for (std::size_t pass = 0; pass < refreshCase.passes.size(); ++pass) {
            SCOPED_TRACE("pass " + std::to_string(pass + 1));
            const Pass& step = refreshCase.passes[pass];
            trivane.keyboard.Hold(step.held);
            trivane.keyboard.acquired = step.acquired;
            const int acquiresBefore = trivane.keyboard.acquireCalls;
            trivane.form.DXCallback(step.eventid);
            EXPECT_EQ(ButtonsOn(trivane.form), step.expectOn);
            EXPECT_EQ(trivane.keyboard.acquireCalls - acquiresBefore, step.expectAcquire ? 1 : 0);
        }
    }
    EXPECT_TRUE(program.errorReports.empty()) << "no failure of a pass is reported";
    EXPECT_TRUE(program.endStatuses.empty());
}

TEST_F(RefreshTest, AReadFailingOtherwiseDoesNotReacquireAndKeepsTheLastState) {
    keyboard.Hold({A});
    form.DXCallback(1);
    keyboard.readFailure = rt::E_FAIL;
    keyboard.Hold({S});
    form.DXCallback(1);
    EXPECT_EQ(ButtonsOn(form), std::set<int>{A});
    EXPECT_EQ(keyboard.acquireCalls, 1) << "only Load's";
    EXPECT_TRUE(program.errorReports.empty());
}

TEST_F(RefreshTest, AFailingReacquireIsPassedOver) {
    keyboard.acquireFailure = rt::E_FAIL;
    keyboard.acquired = false;
    keyboard.Hold({A});
    form.btnKey(S).SetValue(true);
    form.DXCallback(1);
    EXPECT_EQ(keyboard.acquireCalls, 2) << "Load's and the pass's";
    EXPECT_EQ(ButtonsOn(form), std::set<int>{}) << "the pass went on after the failures";
    EXPECT_TRUE(program.errorReports.empty());
}

TEST_F(RefreshTest, RunsTheMessagePumpOnce) {
    // A timer without interval fires once in each pass of the message pump.
    int pumpPasses = 0;
    QTimer everyPass;
    QObject::connect(&everyPass, &QTimer::timeout, [&] { ++pumpPasses; });
    everyPass.start(0);
    form.DXCallback(1);
    EXPECT_EQ(pumpPasses, 1);
}

TEST(RefreshWithoutDevice, ReturnsAtOnce) {
    forms::testing::EnsureApplication();
    auto root = std::make_shared<ScriptedDirectX8>();
    frmMain form([&] { return root; });
    root->keyboard->Hold({A});
    form.DXCallback(1);  // before Load: no keyboard device yet
    EXPECT_EQ(ButtonsOn(form), std::set<int>{0});
}

}  // namespace
