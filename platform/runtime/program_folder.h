#pragma once
// The folder of the running executable, with symbolic links resolved, without a trailing slash.

#include <string>

namespace rt {

std::string ProgramFolder();

}  // namespace rt
