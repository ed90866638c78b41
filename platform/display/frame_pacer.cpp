/*
 * Holds the caller after a present until a due time that moves on by one period per call.
 */
#include "platform/display/frame_pacer.h"

#include <thread>
#include <utility>

namespace display {

FramePacer::FramePacer(Clock::duration period, Now now, SleepUntil sleepUntil)
    : period_(period), now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

void FramePacer::AfterPresent() {
    const auto now = now_();
    // With a period of 16 and a due time of 100, a present at 116 restarts the schedule at 132, so
    // missed periods are not caught up.
    if (!nextDue_ || now >= *nextDue_ + period_) {
        nextDue_ = now + period_;
        return;
    }
    if (now < *nextDue_) sleepUntil_(*nextDue_);
    *nextDue_ += period_;
}

FramePacer::Clock::duration FramePacer::PeriodOf(int hertz) {
    using namespace std::chrono;
    return duration_cast<Clock::duration>(duration<double>(1.0 / (hertz > 0 ? hertz : 60)));
}

void FramePacer::DefaultSleepUntil(Clock::time_point when) { std::this_thread::sleep_until(when); }

}  // namespace display
