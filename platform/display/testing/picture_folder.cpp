#include "platform/display/testing/picture_folder.h"

#include <unistd.h>

#include <filesystem>

#include "platform/display/testing/bmp_files.h"

namespace display::testing {

PictureFolder::PictureFolder(const std::string& prefix)
    : path_((std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(getpid()))).string()) {
    std::filesystem::create_directories(path_);
}

PictureFolder::~PictureFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string PictureFolder::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string path = path_ + "/" + name;
    WriteFile(path, bytes);
    return path;
}

std::string PictureFolder::WriteBmp(const std::string& name, int width, int height,
                                    const std::function<std::uint32_t(int x, int y)>& colourAt) const {
    return Write(name, MakeBmp({.width = width, .height = height}, colourAt));
}

}  // namespace display::testing
