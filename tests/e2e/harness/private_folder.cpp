/*
 * Creates uniquely named folders and writes small files with a set mode, throwing when a step
 * fails.
 */
#include "tests/e2e/harness/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace e2e {

std::string MakePrivateFolder(const std::string& kind, std::optional<std::pair<uid_t, gid_t>> owner) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("e2e-" + kind + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a folder for " + pattern);
    // Giving a folder to another user normally needs root.
    if (owner && chown(pattern.c_str(), owner->first, owner->second) != 0) {
        throw std::runtime_error("cannot give " + pattern + " to the compositor's user");
    }
    return pattern;
}

void WriteFile(const std::string& path, const std::string& text, mode_t mode) {
    std::ofstream file(path);
    file << text;
    // Flushed before the check, since a failed write may show up just when the buffer goes out.
    if (!file.flush()) throw std::runtime_error("cannot write " + path);
    file.close();
    // Sets the mode exactly, whatever the umask took away at creation.
    if (chmod(path.c_str(), mode) != 0) throw std::runtime_error("cannot change the mode of " + path);
}

}  // namespace e2e
