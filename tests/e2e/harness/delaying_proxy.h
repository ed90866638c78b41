#pragma once
// A link of the test's own between programs and an X server: a display of its own (an abstract
// Unix socket under a free display number) that passes every byte on to the server and back, each after a
// delay, as a slow network does. Trickling, it passes the server's bytes on one a second
// instead: a server that never falls silent and never finishes its answer.

#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace e2e {

class DelayingProxy {
public:
    enum class Pace { Delayed, Trickle };

    // In front of the server at `serverDisplay` (":N"), each way after `oneWay` (half the round
    // trip).
    DelayingProxy(const std::string& serverDisplay, std::chrono::milliseconds oneWay, Pace pace = Pace::Delayed);
    ~DelayingProxy();
    DelayingProxy(const DelayingProxy&) = delete;
    DelayingProxy& operator=(const DelayingProxy&) = delete;

    // The proxy's display, for a program's DISPLAY.
    const std::string& DisplayName() const { return displayName_; }

private:
    struct Direction;
    struct Link;
    void Accept();

    std::string serverSocket_;
    std::chrono::milliseconds oneWay_;
    Pace pace_;
    std::string displayName_;
    int listening_ = -1;
    int stop_[2] = {-1, -1};
    std::mutex mutex_;
    std::list<std::unique_ptr<Link>> links_;
    std::thread accepting_;
};

}  // namespace e2e
