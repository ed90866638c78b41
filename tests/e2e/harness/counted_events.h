#pragma once
// Events of a running program, counted by a library preloaded into it: its presents
// (present_counter.cpp), its frames on Wayland (wayland_commit_counter.cpp) or its timer's ticks
// (timer_tick_counter.cpp). A test that watches for
// something that must not happen waits for a number of these events instead of a time.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

class CountedEvents {
public:
    // The SDL presents of a program started with Environment().
    static CountedEvents Presents();
    // The frames a native Wayland client commits (a surface's commit with a buffer attached).
    static CountedEvents WaylandFrames();
    // The ticks of a Qt program's timers of this interval.
    static CountedEvents TimerTicks(int intervalMilliseconds);

    ~CountedEvents();
    CountedEvents(CountedEvents&& other) noexcept;
    CountedEvents(const CountedEvents&) = delete;
    CountedEvents& operator=(const CountedEvents&) = delete;
    CountedEvents& operator=(CountedEvents&&) = delete;

    // The entries to start the program with: the counter preloaded and told where to count.
    std::vector<std::string> Environment() const;
    // For a program that preloads other libraries too: the counter, and the entries that tell it
    // where to count.
    const std::string& Library() const { return library_; }
    const std::vector<std::string>& Settings() const { return settings_; }
    std::uint64_t Count() const;
    // Waits until `more` events beyond those counted now have been counted: false if `ended`
    // holds first (the program ended, say) or the wait limit is reached.
    bool WaitForMore(std::uint64_t more, const std::function<bool()>& ended) const;

private:
    // Counts into a fresh file, named to the counter by `fileVariable`.
    CountedEvents(std::string library, const std::string& fileVariable, std::vector<std::string> settings);

    std::string library_;
    std::vector<std::string> settings_;  // the NAME=value entries that the counter reads
    std::string path_;
};

}  // namespace e2e
