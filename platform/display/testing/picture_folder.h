#pragma once
// A folder of its own for a test's picture files, under the system's temporary folder, removed
// with everything in it when the test ends.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/testing/temporary_folder.h"

namespace display::testing {

class PictureFolder {
public:
    // Named after `prefix` and made afresh, so that tests run in parallel never share one.
    explicit PictureFolder(const std::string& prefix) : folder_(prefix) {}

    const std::string& Path() const { return folder_.Path(); }

    // Writes `bytes` to the file `name` in the folder; gives its path.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    // A 24-bit BMP of `width` x `height` whose pixel (x, y) has the colour `colourAt(x, y)`,
    // 0xRRGGBB; gives its path.
    std::string WriteBmp(const std::string& name, int width, int height,
                         const std::function<std::uint32_t(int x, int y)>& colourAt) const;

private:
    rt::testing::TemporaryFolder folder_;
};

}  // namespace display::testing
