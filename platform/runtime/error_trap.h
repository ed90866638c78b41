#pragma once
// Runs one step with errors trapped and gives its error number (0 when it succeeded) and
// description, so that a procedure can pass over a failing step and go on with the next one.

#include <cstdint>
#include <string>

#include "platform/runtime/runtime_error.h"

namespace rt {

struct StepResult {
    std::int32_t number = 0;  // the error's number; 0 when the step succeeded
    std::string description;

    bool Failed() const { return number != 0; }
};

template <typename Step>
StepResult RunStep(Step&& step) {
    try {
        step();
        return {};
    } catch (const RuntimeError& error) {
        return {error.Number(), error.Description()};
    }
}

}  // namespace rt
