#pragma once
// Waiting for what a test expects to come true: a test names only the condition, and the one limit
// below ends a wait that never comes true, so that a broken program fails its test instead of
// hanging it.

#include <chrono>
#include <thread>

namespace e2e {

// How long any one wait of the end-to-end tests may take. Far above what a wait takes on a loaded
// machine under the sanitizers (a few seconds at most): reaching it means the condition never
// came true.
inline constexpr std::chrono::seconds WaitLimit{30};

// How often a wait looks at its condition: a type of its own, so that a time meant as a wait's
// limit is refused instead of taken for the period.
struct PollEvery {
    std::chrono::milliseconds period;
};

// Polls `condition` until it holds (true) or the wait limit is reached (false).
template <typename Condition>
bool WaitUntil(Condition&& condition, PollEvery poll = {std::chrono::milliseconds(5)}) {
    const auto limit = std::chrono::steady_clock::now() + WaitLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= limit) return false;
        std::this_thread::sleep_for(poll.period);
    }
    return true;
}

}  // namespace e2e
