/*
 * Runs a Timer on the event loop and counts its ticks in a captured variable, to check starting,
 * stopping, restarting and a handler that raises an error.
 */
#include "platform/forms/timer.h"

#include <gtest/gtest.h>

#include "platform/forms/testing/offscreen.h"
#include "platform/runtime/program.h"
#include "platform/runtime/testing/program_recorder.h"

namespace {

using forms::testing::RunEventsForTicks;
using forms::testing::RunEventsUntil;

// How many intervals a test watches for a tick that must not come.
constexpr int SeveralIntervals = 5;

class TimerTest : public testing::Test {
protected:
    void SetUp() override { forms::testing::EnsureApplication(); }
    rt::testing::ProgramRecorder program;
};

TEST_F(TimerTest, TicksEveryIntervalUntilTheIntervalIsZero) {
    forms::Timer timer;
    int ticks = 0;
    timer.OnTimer([&] { ++ticks; });
    timer.SetInterval(20);
    RunEventsUntil([&] { return ticks >= 3; });

    timer.SetInterval(0);
    // The count is taken after the stop, since the wait above may end with more than three ticks.
    const int ticksWhenStopped = ticks;
    RunEventsForTicks(SeveralIntervals, 20);
    EXPECT_EQ(ticks, ticksWhenStopped) << "no tick at an interval of 0";

    // The handler is still in place, because an interval of 0 only stops the QTimer; a new
    // interval is enough to resume.
    timer.SetInterval(20);
    RunEventsUntil([&] { return ticks > ticksWhenStopped; });
}

TEST_F(TimerTest, AnErrorInTheTimerIsReportedOnceAndNoLaterTickRuns) {
    forms::Timer timer;
    int ticks = 0;
    timer.OnTimer([&] {
        ++ticks;
        rt::Raise(rt::ErrOverflow, "Overflow");
    });
    timer.SetInterval(10);
    RunEventsUntil([&] { return !program.errorReports.empty(); });
    // The handler has raised by now, so these five further intervals would show a second tick.
    RunEventsForTicks(SeveralIntervals, 10);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(program.errorReports, std::vector<std::string>{"Tester|Run-time error '6':\n\nOverflow"});
    EXPECT_EQ(program.endStatuses, std::vector<int>{1});
}

}  // namespace
