/*
 * Turns a condition that does not hold into a thrown RuntimeError, worded by the sign of its
 * number.
 */
#include "platform/runtime/status.h"

#include <cstdio>
#include <string>

#include "platform/runtime/runtime_error.h"

namespace rt {

void Require(bool ok, std::int32_t number, std::string_view what) {
    if (ok) return;
    if (!Failed(number)) Raise(number, std::string(what));
    char hex[16];
    // The cast prints a negative number as its 32-bit pattern: ten characters and the terminator
    // fit in 16.
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(number));
    Raise(number, "Automation error " + std::string(hex) + ": " + std::string(what));
}

}  // namespace rt
