#pragma once
// What a call that can fail gives back: its value, or the failing status and the reason, so that
// the caller turns the failure into a run-time error that says why.

#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/status.h"

namespace rt {

template <typename T>
struct Result {
    T value{};
    Status status = S_OK;
    std::string reason;  // why it failed

    // The value of a call that succeeded.
    static Result From(T value) { return {std::move(value), S_OK, {}}; }
    static Result Failure(Status status, std::string reason) { return {T{}, status, std::move(reason)}; }

    bool Failed() const { return rt::Failed(status); }

    // The value; a failure is raised as a run-time error described as "what: reason".
    T Take(std::string_view what) && {
        if (Failed()) CheckStatus(status, std::string(what) + ": " + reason);
        return std::move(value);
    }
};

}  // namespace rt
