#include "platform/runtime/display_connection_bound.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/runtime/program.h"

namespace rt {
namespace {

// Names the display the program was told to connect to.
std::string DisplaysNamed() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        named += (named.empty() ? " (" : ", ") + std::string(variable) + "=" + value;
    }
    return named.empty() ? named : named + ")";
}

}  // namespace

DisplayConnectionBound::DisplayConnectionBound() {
    const std::string report = "the display server did not answer within " +
                               std::to_string(DisplayConnectionBoundSeconds) + " seconds" + DisplaysNamed();
    watch_ = std::thread([this, report] {
        std::unique_lock lock(mutex_);
        if (!connected_.wait_for(lock, std::chrono::seconds(DisplayConnectionBoundSeconds), [this] { return done_; })) {
            EndOnFatalError(report);
        }
    });
}

DisplayConnectionBound::~DisplayConnectionBound() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    connected_.notify_one();
    watch_.join();
}

}  // namespace rt
