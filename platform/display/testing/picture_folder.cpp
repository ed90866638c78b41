/*
 * Writes files into the test's folder and gives their full paths; WriteBmp encodes with MakeBmp
 * and then goes through Write, so a failed write throws from either.
 */
#include "platform/display/testing/picture_folder.h"

#include "platform/display/testing/bmp_files.h"

namespace display::testing {

std::string PictureFolder::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string path = Path() + "/" + name;
    WriteFile(path, bytes);
    return path;
}

std::string PictureFolder::WriteBmp(const std::string& name, int width, int height,
                                    const std::function<std::uint32_t(int x, int y)>& colourAt) const {
    return Write(name, MakeBmp({.width = width, .height = height}, colourAt));
}

}  // namespace display::testing
