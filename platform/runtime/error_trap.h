#pragma once
// Runs one step with errors trapped and gives its error number (0 when it succeeded), so that a
// procedure can pass over a failing step and go on with the next one.

#include <cstdint>

#include "platform/runtime/runtime_error.h"

namespace rt {

template <typename Step>
std::int32_t RunStep(Step&& step) {
    try {
        step();
        return 0;
    } catch (const RuntimeError& error) {
        return error.Number();
    }
}

}  // namespace rt
