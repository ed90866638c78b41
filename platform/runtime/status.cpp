#include "platform/runtime/status.h"

#include <cstdio>
#include <string>

#include "platform/runtime/runtime_error.h"

namespace rt {

void CheckStatus(Status status, std::string_view what) {
    if (!Failed(status)) return;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(status));
    Raise(status, "Automation error " + std::string(hex) + ": " + std::string(what));
}

}  // namespace rt
