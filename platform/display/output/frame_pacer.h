#pragma once
// Keeps presents at most one per refresh period: a present that returns sooner than the display's
// refresh (a driver that gives no wait) is held until the period is over, so a frame loop never
// spins. The schedule advances by whole periods, so short oversleeps do not slow the rate; a
// frame later than a period, or a clock that stepped back, starts it anew, so no sleep is longer
// than one period.

#include <chrono>
#include <functional>
#include <optional>

namespace display {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepFor = std::function<void(Clock::duration)>;

    explicit FramePacer(Clock::duration period, Now now = Clock::now, SleepFor sleepFor = DefaultSleepFor);

    // Called right after each present.
    void AfterPresent();

    // The period of a display refreshing `hertz` times a second; 60 Hz when it is not known (0).
    static Clock::duration PeriodOf(int hertz);

private:
    static void DefaultSleepFor(Clock::duration duration);

    Clock::duration period_;
    Now now_;
    SleepFor sleepFor_;
    std::optional<Clock::time_point> nextDue_;
};

}  // namespace display
