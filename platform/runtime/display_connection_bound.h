#pragma once
// Connecting to the display server within a bounded time. Neither Xlib nor xcb limits the wait for
// the answer to a connection's setup: a server that accepts the connection and never answers (a
// stopped or hung one) would hold the program before it could show anything or report. While a
// DisplayConnectionBound lives, a connection not made within DisplayConnectionBoundSeconds ends the
// program with a report on standard error and exit status 1, as the loss of the display does. A
// working server answers a connection within milliseconds, however slowly it draws.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace rt {

inline constexpr int DisplayConnectionBoundSeconds = 10;

class DisplayConnectionBound {
public:
    DisplayConnectionBound();
    ~DisplayConnectionBound();
    DisplayConnectionBound(const DisplayConnectionBound&) = delete;
    DisplayConnectionBound& operator=(const DisplayConnectionBound&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable connected_;
    bool done_ = false;
    std::thread watch_;
};

}  // namespace rt
