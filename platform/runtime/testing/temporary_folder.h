#pragma once
// A fresh folder of mode 0700 under the system's temporary folder, removed with all it holds when
// the object goes: a runtime folder or a place for files that a test makes and leaves no trace of.

#include <string>

namespace rt::testing {

class TemporaryFolder {
public:
    // `kind` starts the folder's name, so that a folder left by a killed test says whose it was.
    explicit TemporaryFolder(const std::string& kind);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace rt::testing
