/*
 * Checks the pacer's sleeps against a simulated clock, so the results are exact and no real time
 * passes. PacedLoop gives the pacer its own clock and sleep functions; a present moves the clock
 * on by its duration, then AfterPresent may sleep, which is recorded and moves it further.
 */
#include "platform/display/output/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = display::FramePacer::Clock;

// A clock that moves only when a present takes time or the pacer sleeps.
class PacedLoop {
public:
    // Both functions capture `this`, so a PacedLoop must stay where it was built and not be
    // copied.
    PacedLoop()
        : pacer(
              16ms, [this] { return now; },
              [this](Clock::duration duration) {
                  sleeps.push_back(duration);
                  now += duration + oversleep;
              }) {}

    void PresentTaking(Clock::duration duration) {
        now += duration;
        pacer.AfterPresent();
    }

    Clock::time_point now{};
    Clock::duration oversleep{};
    std::vector<Clock::duration> sleeps;
    display::FramePacer pacer;
};

TEST(FramePacer, APresentThatDoesNotWaitIsHeldToTheRefreshPeriod) {
    PacedLoop loop;
    loop.PresentTaking(1ms);  // the first present starts the schedule
    loop.PresentTaking(1ms);
    loop.PresentTaking(4ms);
    // The first present, at 1 ms, sets the next due time to 17. The second ends at 2 and sleeps
    // 15; the third ends at 21 and sleeps 12, until 33.
    EXPECT_EQ(loop.sleeps, (std::vector<Clock::duration>{15ms, 12ms}));
}

TEST(FramePacer, APresentThatWaitsForTheRefreshItselfIsNotHeldFurther) {
    PacedLoop loop;
    for (int frame = 0; frame < 5; ++frame) loop.PresentTaking(16ms);
    EXPECT_TRUE(loop.sleeps.empty());
}

TEST(FramePacer, OversleepingDoesNotSlowTheRateAndALateFrameStartsANewSchedule) {
    PacedLoop loop;
    loop.oversleep = 1ms;
    loop.PresentTaking(0ms);
    for (int frame = 0; frame < 4; ++frame) loop.PresentTaking(0ms);
    // The sleeps are 16, 15, 15 and 15 ms: each later one is shortened by the oversleep before it,
    // so the clock ends at 65 ms and not 68.
    EXPECT_EQ(loop.now - Clock::time_point{}, 4 * 16ms + 1ms) << "four periods, one oversleep late";

    // The clock reaches 105 ms with 80 due, past 80 + 16, so the next due time becomes 121.
    loop.PresentTaking(40ms);  // more than a whole period late: no catching up with a burst
    loop.PresentTaking(0ms);
    EXPECT_EQ(loop.sleeps.back(), 16ms);
}

TEST(FramePacer, AClockSteppingBackNeverMakesItSleepMoreThanAPeriod) {
    PacedLoop loop;
    loop.now += 10h;
    loop.PresentTaking(1ms);
    loop.PresentTaking(1ms);
    // Before each step the next due time is 16 ms ahead. Stepping back 1 ms and presenting for 1
    // ms leaves exactly 16, the longest wait kept without a new schedule.
    for (const Clock::duration step : {Clock::duration(-1h), Clock::duration(-17ms), Clock::duration(-1ms)}) {
        loop.sleeps.clear();
        loop.now += step;
        loop.PresentTaking(1ms);
        loop.PresentTaking(1ms);
        ASSERT_EQ(loop.sleeps.size(), 2u) << step.count();
        EXPECT_LE(loop.sleeps[0], 16ms) << "after a step of " << std::chrono::duration<double>(step).count() << " s";
        EXPECT_EQ(loop.sleeps[1], 15ms) << "and then the rate as before";
    }
}

TEST(FramePacer, PeriodFollowsTheRefreshRateAndIs60HertzWhenUnknown) {
    EXPECT_EQ(display::FramePacer::PeriodOf(0), display::FramePacer::PeriodOf(60));
    EXPECT_NEAR(std::chrono::duration<double>(display::FramePacer::PeriodOf(60)).count(), 1.0 / 60, 1e-9);
    EXPECT_NEAR(std::chrono::duration<double>(display::FramePacer::PeriodOf(144)).count(), 1.0 / 144, 1e-9);
}

}  // namespace
