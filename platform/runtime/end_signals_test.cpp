/*
 * Runs each signal scenario in the child process of a death test, since what is checked is how the
 * process itself ends. Each child installs the handlers before it raises a signal at itself. An
 * exit status of 128 plus a signal's number means a handler ended it, while the small numbers tell
 * which step of the child went wrong.
 */
#include "platform/runtime/end_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// pause returns after each handled signal, so one call would not hold the child until the grace
// runs out.
[[noreturn]] void WaitForever() {
    for (;;) pause();
}

TEST(EndSignalsDeathTest, BeforeTheFrameLoopASignalEndsTheProcessAtOnceAsKilledByIt) {
    // Status 0 is reached only if the handler returns; SIGTERM (15) must give 143 and SIGINT (2)
    // 130.
    for (const int signal : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                rt::TakeOverEndSignals();
                raise(signal);
                std::_Exit(0);
            },
            testing::ExitedWithCode(128 + signal), "")
            << signal;
    }
}

TEST(EndSignalsDeathTest, InTheFrameLoopASignalAsksThePumpAndAFurtherOneOnTheWayOutEndsAtOnce) {
    // The first signal uses up the asking state, so SIGINT ends the child inside its handler, with
    // 130 from the later signal rather than 143.
    EXPECT_EXIT(
        {
            rt::TakeOverEndSignals();
            rt::FrameLoopRuns();
            if (rt::TakeEndRequest()) std::_Exit(2);  // nothing asked yet
            raise(SIGTERM);
            if (!rt::TakeEndRequest()) std::_Exit(3);
            if (rt::TakeEndRequest()) std::_Exit(4);  // taken once
            std::fprintf(stderr, "asked\n");
            raise(SIGINT);
            std::_Exit(5);
        },
        testing::ExitedWithCode(128 + SIGINT), "^asked\n$");
}

// The timer delivers SIGALRM after EndGrace, yet the status is 143, because the handler reads the
// stored SIGTERM.
TEST(EndSignalsDeathTest, AnEndThePumpNeverTakesEndsTheProcessAfterTheGrace) {
    EXPECT_EXIT(
        {
            rt::TakeOverEndSignals();
            rt::FrameLoopRuns();
            raise(SIGTERM);
            WaitForever();  // a present that never returns
        },
        testing::ExitedWithCode(128 + SIGTERM), "");
}

// Without the decline, the second SIGTERM would end the child with 143 instead of asking again.
TEST(EndSignalsDeathTest, ADeclinedEndLeavesTheProgramRunningAndTheNextSignalAsksAgain) {
    EXPECT_EXIT(
        {
            rt::TakeOverEndSignals();
            rt::FrameLoopRuns();
            raise(SIGTERM);
            if (!rt::TakeEndRequest()) std::_Exit(2);
            rt::DeclineEndRequest();
            raise(SIGTERM);
            if (!rt::TakeEndRequest()) std::_Exit(3);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// The ignored state must be set before the handlers are installed, since that is when it is looked
// up.
TEST(EndSignalsDeathTest, ASignalTheProgramWasStartedWithIgnoredStaysIgnored) {
    EXPECT_EXIT(
        {
            signal(SIGINT, SIG_IGN);
            rt::TakeOverEndSignals();
            raise(SIGINT);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
