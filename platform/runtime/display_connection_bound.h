#pragma once
// Connecting to the display server with a bound on its silence. Neither Xlib nor xcb limits the
// wait for the server's answers while the toolkit starts (the connection's setup and the hundred
// or so round trips after it): a server that accepts the connection and never answers (a stopped
// or hung one) would hold the program before it could show anything or report. While a
// DisplayConnectionBound lives, the thread that made it is watched: once it has waited for
// DisplayConnectionBoundSeconds without being woken once (each answer of the server wakes it), the
// program ends with a report on standard error and exit status 1, as the loss of the display does.
// A slow link or a loaded server, which answers late but answers, and a program busy with its own
// start never reach the bound, however long the start. (Watching the connection itself would not
// do: the toolkit reads each answer as soon as it comes, before a watcher could see it.)

#include <string>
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
    void Watch(const std::string& report, long connecting);

    int wake_[2] = {-1, -1};  // a pipe whose write ends the watch at once
    std::thread watch_;
};

}  // namespace rt
