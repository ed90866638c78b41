#pragma once
// A Qt program's timers of one interval, whose ticks the test holds back while it likes, through a
// library preloaded into the program (timer_holder.cpp). A test that needs an action to end before
// one of the program's delays runs out (a key tapped, not held) holds the delay's timer meanwhile,
// instead of racing the clock.

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

class HeldTimers {
public:
    explicit HeldTimers(int intervalMilliseconds);
    ~HeldTimers();
    HeldTimers(const HeldTimers&) = delete;
    HeldTimers& operator=(const HeldTimers&) = delete;

    // The library to preload, and the NAME=value entries that it reads.
    const std::string& Library() const { return library_; }
    const std::vector<std::string>& Settings() const { return settings_; }

    // While held, a tick of these timers runs no handler; the timers go on, and tick again
    // as usual once let go.
    void Hold() { Set(1); }
    void LetGo() { Set(0); }

private:
    void Set(std::uint64_t held);

    std::string library_;
    std::vector<std::string> settings_;
    std::string path_;
};

}  // namespace e2e
