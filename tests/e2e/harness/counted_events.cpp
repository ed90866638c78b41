/*
 * Counts events inside another program by way of a preloaded library and a temporary file. A
 * factory pairs the library with its settings, Environment() passes both to the program to be
 * started, and Count() reads the file back as a raw 64-bit number. The object owns the file and
 * removes it when destroyed, so it should outlive the counting.
 */
#include "tests/e2e/harness/counted_events.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <utility>

#include "tests/e2e/harness/child_process.h"
#include "tests/e2e/harness/wait_until.h"

namespace e2e {

CountedEvents::CountedEvents(std::string library, const std::string& fileVariable, std::vector<std::string> settings)
    : library_(std::move(library)), settings_(std::move(settings)) {
    char pattern[] = "/tmp/e2e-count-XXXXXX";
    const int file = mkstemp(pattern);
    if (file < 0) throw std::runtime_error("cannot create a file for a count");
    // Only the path is needed from here on; the file stays, empty.
    close(file);
    path_ = pattern;
    settings_.push_back(fileVariable + "=" + path_);
}

CountedEvents::~CountedEvents() {
    if (!path_.empty()) unlink(path_.c_str());
}

CountedEvents::CountedEvents(CountedEvents&& other) noexcept
    : library_(std::move(other.library_)), settings_(std::move(other.settings_)), path_(std::move(other.path_)) {
    // A moved-from string may keep its text, and its destructor would then delete the file the new
    // object uses.
    other.path_.clear();
}

CountedEvents CountedEvents::Presents() { return CountedEvents(E2E_PRESENT_COUNTER, "PRESENT_COUNTER_FILE", {}); }

CountedEvents CountedEvents::WaylandFrames() {
    return CountedEvents(E2E_WAYLAND_COMMIT_COUNTER, "FRAME_COUNTER_FILE", {});
}

CountedEvents CountedEvents::TimerTicks(int intervalMilliseconds) {
    return CountedEvents(E2E_TIMER_TICK_COUNTER, "TIMER_TICK_COUNTER_FILE",
                         {"TIMER_TICK_INTERVAL=" + std::to_string(intervalMilliseconds)});
}

std::vector<std::string> CountedEvents::Environment() const {
    std::vector<std::string> environment = PreloadEnvironment({library_});
    environment.insert(environment.end(), settings_.begin(), settings_.end());
    return environment;
}

std::uint64_t CountedEvents::Count() const {
    std::ifstream file(path_, std::ios::binary);
    std::uint64_t count = 0;
    file.read(reinterpret_cast<char*>(&count), sizeof count);
    // A file shorter than eight bytes, such as one not yet written, counts as 0.
    return file ? count : 0;
}

bool CountedEvents::WaitForMore(std::uint64_t more, const std::function<bool()>& ended) const {
    // Counted from the moment of the call: at 40 with `more` 5, it waits for 45.
    const std::uint64_t wanted = Count() + more;
    bool reached = false;
    // The count is checked before `ended`, so a program that reached the number and then ended
    // still gives true.
    WaitUntil([&] { return (reached = Count() >= wanted) || ended(); });
    return reached;
}

}  // namespace e2e
