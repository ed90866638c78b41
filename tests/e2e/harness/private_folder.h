#pragma once
// Folders of mode 0700 for what the harness starts: a compositor's runtime folder and home, the
// programs' runtime folder.

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>

namespace e2e {

// A fresh folder under the temporary folder, named after `kind`, owned by `owner` when given.
std::string MakePrivateFolder(const std::string& kind, std::optional<std::pair<uid_t, gid_t>> owner = {});

// Writes `text` to the file at `path`, with `mode`.
void WriteFile(const std::string& path, const std::string& text, mode_t mode = 0644);

}  // namespace e2e
