/*
 * Makes a uniquely named folder on construction and removes its whole tree on destruction.
 */
#include "platform/runtime/testing/temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace rt::testing {

TemporaryFolder::TemporaryFolder(const std::string& kind)
    : path_((std::filesystem::temp_directory_path() / (kind + "-XXXXXX")).string()) {
    // mkdtemp replaces the six X's in place, so path_ then holds the real name.
    if (::mkdtemp(path_.data()) == nullptr) throw std::runtime_error("cannot make the folder " + path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace rt::testing
