#include "keyboard_viewer/frm_main.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include "directx8_services/testing/scripted_directx8.h"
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
    EXPECT_EQ(program.errorReports,
              std::vector<std::string>{"Trivane|Run-time error '-2147467259':\n\nAutomation error 0x80004005: CreateDevice"});
    EXPECT_EQ(program.endStatuses, std::vector<int>{1});
    EXPECT_FALSE(failing.isVisible());
}

struct StartFailure {
    const char* name;
    bool rootCannotBeCreated;
};

std::ostream& operator<<(std::ostream& out, const StartFailure& failure) { return out << failure.name; }

class StartupFailureTest : public FrmMainTest, public testing::WithParamInterface<StartFailure> {};

TEST_P(StartupFailureTest, ShowsItsOwnBoxOnlyThenEndsWithoutShowingTheWindow) {
    frmMain failing([this] {
        ++rootsCreated;
        if (GetParam().rootCannotBeCreated) rt::Raise(rt::ErrCannotCreateObject, "ActiveX component can't create object");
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

INSTANTIATE_TEST_SUITE_P(Trivane, StartupFailureTest,
                         testing::Values(StartFailure{"RootObjectCannotBeCreated", true},
                                         StartFailure{"DirectInputCreateFails", false}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
