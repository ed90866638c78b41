/*
 * Keeps a flag of eight bytes in a temporary file, which the settings name to the program; Set
 * writes 1 to hold and 0 to let go.
 */
#include "tests/e2e/harness/held_timers.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace e2e {

HeldTimers::HeldTimers(int intervalMilliseconds) : library_(E2E_TIMER_HOLDER) {
    char pattern[] = "/tmp/e2e-hold-XXXXXX";
    // Replaces the X's in `pattern` with the name of the file it creates.
    const int file = mkstemp(pattern);
    if (file < 0) throw std::runtime_error("cannot create a file for a timer hold");
    close(file);
    path_ = pattern;
    settings_ = {"TIMER_HOLD_INTERVAL=" + std::to_string(intervalMilliseconds), "TIMER_HOLD_FILE=" + path_};
    // Gives the file its eight bytes before a program maps it; reading a mapping of an empty file
    // would crash.
    Set(0);
}

HeldTimers::~HeldTimers() { unlink(path_.c_str()); }

// Written in place, never truncated: the program reads the value through a mapping of the file.
void HeldTimers::Set(std::uint64_t held) {
    const int file = open(path_.c_str(), O_WRONLY);
    const bool written = file >= 0 && pwrite(file, &held, sizeof held, 0) == static_cast<ssize_t>(sizeof held);
    if (file >= 0) close(file);
    if (!written) throw std::runtime_error("cannot write the timer hold " + path_);
}

}  // namespace e2e
