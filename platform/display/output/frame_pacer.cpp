#include "platform/display/output/frame_pacer.h"

#include <thread>
#include <utility>

namespace display {

FramePacer::FramePacer(Clock::duration period, Now now, SleepFor sleepFor)
    : period_(period), now_(std::move(now)), sleepFor_(std::move(sleepFor)) {}

void FramePacer::AfterPresent() {
    const auto now = now_();
    if (!nextDue_ || now >= *nextDue_ + period_) {
        nextDue_ = now + period_;
        return;
    }
    // The clock stepped back: the old schedule lies further ahead than any present can.
    if (*nextDue_ - now > period_) nextDue_ = now + period_;
    // A relative sleep, so that a step of the clock while asleep cannot lengthen it.
    if (now < *nextDue_) sleepFor_(*nextDue_ - now);
    *nextDue_ += period_;
}

FramePacer::Clock::duration FramePacer::PeriodOf(int hertz) {
    using namespace std::chrono;
    return duration_cast<Clock::duration>(duration<double>(1.0 / (hertz > 0 ? hertz : 60)));
}

void FramePacer::DefaultSleepFor(Clock::duration duration) { std::this_thread::sleep_for(duration); }

}  // namespace display
