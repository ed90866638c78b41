#include "keyboard_viewer/frm_main.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <set>

#include "directx8_services/testing/scripted_directx8.h"
#include "platform/forms/announcer.h"
#include "platform/forms/application.h"
#include "platform/forms/testing/offscreen.h"
#include "platform/runtime/program.h"
#include "platform/runtime/testing/program_recorder.h"

namespace {

using dx8::testing::ScriptedDirectX8;
using dx8::testing::ScriptedKeyboardDevice;
using Log = std::vector<std::string>;

class ShowCounter : public QObject {
public:
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows;
        return false;
    }
};

// Counts the ticks of every timer of `interval` milliseconds as Qt delivers them.
class TimerTicks : public QObject {
public:
    explicit TimerTicks(int interval) : interval_(interval) { QCoreApplication::instance()->installEventFilter(this); }
    int ticks = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* timer = qobject_cast<QTimer*>(watched);
        if (event->type() == QEvent::Timer && timer != nullptr && timer->interval() == interval_) ++ticks;
        return false;
    }

private:
    int interval_;
};

class FrmMainTest : public testing::Test, forms::testing::WithApplication {
protected:
    rt::testing::ProgramRecorder program{"Trivane"};
    Log log;
    std::shared_ptr<ScriptedDirectX8> root = std::make_shared<ScriptedDirectX8>(&log);
    int rootsCreated = 0;
    frmMain form{[this] {
        ++rootsCreated;
        return root;
    }};
};

TEST_F(FrmMainTest, WindowIsTheFixedKeyboardWindowWithItsTimer) {
    EXPECT_EQ(form.windowTitle(), "Trivane - Keyboard");
    EXPECT_EQ(form.size(), QSize(540, 158));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form.tmrKeyTimer.Interval(), 120);
}

TEST_F(FrmMainTest, LoadOpensTheKeyboardShowsTheWindowThenRegistersTheEventAndAcquires) {
    bool shownAtCreateEvent = false;
    root->onCreateEvent = [&] { shownAtCreateEvent = form.isVisible(); };
    forms::LoadStartupForm(form);
    EXPECT_EQ(log, (Log{"DirectInputCreate", "CreateDevice", "SetCommonDataFormat", "SetCooperativeLevel",
                        "CreateEvent", "SetEventNotification", "Acquire"}));
    EXPECT_TRUE(shownAtCreateEvent) << "the window is shown before the event is created";
    const ScriptedKeyboardDevice& keyboard = *root->keyboard;
    EXPECT_EQ(keyboard.dataFormat, DIFORMAT_KEYBOARD);
    EXPECT_EQ(keyboard.cooperativeFlags, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND) << "shared, and in the background";
    EXPECT_EQ(keyboard.cooperativeWindow, form.hWnd());
    EXPECT_NE(form.hWnd(), 0);
    EXPECT_EQ(keyboard.notifiedEvent, ScriptedDirectX8::EventHandle) << "the event that CreateEvent gave";
    EXPECT_EQ(root->callback, &form);
    EXPECT_EQ(rootsCreated, 1);
    EXPECT_TRUE(program.errorReports.empty());
}

TEST_F(FrmMainTest, TimerSignalsTheEventAndUnloadDestroysItThenUnacquires) {
    forms::LoadStartupForm(form);
    log.clear();
    forms::testing::RunEventsUntil([&] { return root->signalledEvents.size() >= 2; });
    for (std::int32_t signalled : root->signalledEvents) EXPECT_EQ(signalled, ScriptedDirectX8::EventHandle);
    for (const std::string& call : log) EXPECT_EQ(call, "SetEvent") << "each tick only signals the event";

    log.clear();
    EXPECT_TRUE(form.close());
    EXPECT_EQ(log, (Log{"DestroyEvent", "Unacquire"})) << "the event destroyed first, the device unacquired second";
    EXPECT_EQ(root->destroyedEvent, ScriptedDirectX8::EventHandle);
    EXPECT_EQ(rootsCreated, 1) << "the root object is created once and kept";
}

TEST_F(FrmMainTest, AFailingCallAfterStartingDirectXGetsTheStandardReport) {
    struct FailingInput : DirectInput8 {
        std::shared_ptr<DirectInputDevice8> CreateDevice(const std::string&) override {
            rt::CheckStatus(rt::E_FAIL, "CreateDevice");
            return nullptr;
        }
    };
    struct Root : ScriptedDirectX8 {
        std::shared_ptr<DirectInput8> DirectInputCreate() override { return std::make_shared<FailingInput>(); }
    };
    frmMain failing([] { return std::make_shared<Root>(); });
    forms::LoadStartupForm(failing);
    EXPECT_EQ(
        program.errorReports,
        std::vector<std::string>{"Trivane|Run-time error '-2147467259':\n\nAutomation error 0x80004005: CreateDevice"});
    EXPECT_EQ(program.endStatuses, std::vector<int>{1});
    EXPECT_FALSE(failing.isVisible());
}

struct StartFailure {
    const char* name;
    bool rootCannotBeCreated;
    const char* detail;  // beneath the message: why, as the error says it
};

std::ostream& operator<<(std::ostream& out, const StartFailure& failure) { return out << failure.name; }

class StartupFailureTest : public FrmMainTest, public testing::WithParamInterface<StartFailure> {};

TEST_P(StartupFailureTest, ShowsItsOwnBoxOnlyThenEndsWithoutShowingTheWindow) {
    frmMain failing([this] {
        ++rootsCreated;
        if (GetParam().rootCannotBeCreated)
            rt::Raise(rt::ErrCannotCreateObject, "ActiveX component can't create object");
        root->failDirectInputCreate = true;
        return root;
    });
    ShowCounter shows;
    failing.installEventFilter(&shows);
    int endsWhileOpen = -1;
    TimerTicks keyTimer(failing.tmrKeyTimer.Interval());
    forms::testing::SeenMessageBox seen;
    forms::testing::AnswerNextMessageBox(seen, [&] {
        forms::testing::RunEventsUntil([&] { return keyTimer.ticks >= 3; });  // the timer ticks while the box waits
        endsWhileOpen = static_cast<int>(program.endStatuses.size());
    });

    forms::LoadStartupForm(failing);

    EXPECT_EQ(seen.text, "Error starting DirectX 8. Please check your installation.");
    EXPECT_EQ(seen.detail, GetParam().detail);
    EXPECT_EQ(seen.title, "Trivane");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
    EXPECT_EQ(endsWhileOpen, 0) << "the program ends only once the box is dismissed";
    EXPECT_EQ(program.endStatuses, std::vector<int>{1});
    EXPECT_TRUE(program.errorReports.empty()) << "no second report";
    EXPECT_EQ(shows.shows, 0) << "the window is never shown";
    EXPECT_EQ(rootsCreated, 1) << "ticks while the box waits do not try again";
    for (const std::string& call : log) EXPECT_EQ(call, "DirectInputCreate") << "nothing else is called";
}

INSTANTIATE_TEST_SUITE_P(
    Trivane, StartupFailureTest,
    testing::Values(StartFailure{"RootObjectCannotBeCreated", true, "ActiveX component can't create object"},
                    StartFailure{"DirectInputCreateFails", false,
                                 "Automation error 0x80004005: no keyboard could be opened: X11: DISPLAY is not set"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// The buttons that are on.
std::set<int> ButtonsOn(const frmMain& form) {
    std::set<int> on;
    for (int i = 0; i <= 255; ++i) {
        const forms::OptionButton* button = form.btnKey.Find(static_cast<std::int16_t>(i));
        if (button && button->Value()) on.insert(i);
    }
    return on;
}

constexpr int LeftCtrl = 29, A = 30, S = 31, D = 32, LeftShift = 42, ScrollLock = 70, RightCtrl = 157,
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

TEST_F(RefreshTest, TheButtonsReachAssistiveTechnologyOnlyWhileTheWindowHoldsTheKeyboardFocus) {
    const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&form.btnKey(A));
    EXPECT_TRUE(form.ScreenOnly()) << "before the first pass";
    for (const bool focused : {false, true, false}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        keyboard.focused = focused;
        keyboard.Hold({A});
        form.DXCallback(1);
        EXPECT_TRUE(form.btnKey(A).Value()) << "the screen shows every key";
        EXPECT_EQ(a->state().checked, focused);
    }
}

// The texts the announcer showed, in order.
class ShownTexts : public QObject {
public:
    std::vector<std::string> texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            texts.push_back(static_cast<forms::Announcer*>(watched)->Text().toStdString());
        return false;
    }
};

TEST_F(RefreshTest, AKeyIsToldOnlyOnceItHasStayedHeldInTheWindowWithTheFocus) {
    auto* announcer = form.findChild<forms::Announcer*>();
    ASSERT_NE(announcer, nullptr);
    ShownTexts told;
    announcer->installEventFilter(&told);
    TimerTicks heldKeyTicks(frmMain::HeldKeyDelay);

    keyboard.focused = true;  // tapped in the window: released before it is told
    keyboard.Hold({A});
    form.DXCallback(1);
    keyboard.Hold({});
    form.DXCallback(1);
    keyboard.focused = false;  // held in another window
    keyboard.Hold({D});
    form.DXCallback(1);
    forms::testing::RunEventsUntil([&] { return heldKeyTicks.ticks >= 1; });
    keyboard.Hold({});
    form.DXCallback(1);
    for (const int key : {S, LeftShift}) {  // held in the window
        keyboard.focused = true;
        keyboard.Hold({key});
        form.DXCallback(1);
        const int ticksBefore = heldKeyTicks.ticks;
        forms::testing::RunEventsUntil([&] { return heldKeyTicks.ticks > ticksBefore; });
    }
    EXPECT_EQ(told.texts, (std::vector<std::string>{"S held", "left Shift held"}));
    EXPECT_TRUE(program.errorReports.empty());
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
