/*
 * Drives a QTimer whose timeout runs the stored handler through rt::Dispatch; a timeout with no
 * handler set does nothing.
 */
#include "platform/forms/timer.h"

#include <utility>

#include "platform/runtime/program.h"

namespace forms {

Timer::Timer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (handler_) rt::Dispatch(handler_);
    });
}

void Timer::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    if (interval_ > 0) {
        // Starting a running QTimer restarts it, so setting the interval again begins a full new
        // wait.
        timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

void Timer::OnTimer(std::function<void()> handler) { handler_ = std::move(handler); }

}  // namespace forms
