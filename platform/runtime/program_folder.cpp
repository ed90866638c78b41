/*
 * Finds the executable's folder through the kernel's link to the running program.
 */
#include "platform/runtime/program_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/status.h"

namespace rt {

std::string ProgramFolder() {
    std::error_code error;
    // The error_code form does not throw a filesystem error, so a failure reaches Require.
    const auto executable = std::filesystem::canonical("/proc/self/exe", error);
    Require(!error, ErrFileNotFound, "Cannot find the program's folder: " + error.message());
    return executable.parent_path().string();
}

}  // namespace rt
