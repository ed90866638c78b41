#pragma once
// Keeps presents at most one per refresh period. A present that waits for the display's refresh
// already returns on that beat; one that returns sooner (a driver that gives no wait) is held
// until the period is over, so a frame loop never spins. The schedule advances by whole periods,
// so short oversleeps do not slow the rate; a frame later than a whole period starts a new one.

#include <chrono>
#include <functional>
#include <optional>

namespace display {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    explicit FramePacer(Clock::duration period, Now now = Clock::now, SleepUntil sleepUntil = DefaultSleepUntil);

    // Called right after each present.
    void AfterPresent();

    // The period of a display refreshing `hertz` times a second; 60 Hz when it is not known (0).
    static Clock::duration PeriodOf(int hertz);

private:
    static void DefaultSleepUntil(Clock::time_point when);

    Clock::duration period_;
    Now now_;
    SleepUntil sleepUntil_;
    std::optional<Clock::time_point> nextDue_;
};

}  // namespace display
