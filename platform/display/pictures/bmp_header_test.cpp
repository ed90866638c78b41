#include "platform/display/pictures/bmp_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/display/directdraw/directdraw_types.h"
#include "platform/display/directdraw/file_statuses.h"
#include "platform/display/testing/bmp_files.h"

namespace {

using display::BmpCompression;
using display::MakeBmp;

display::BmpHeaderCheck Check(const std::vector<std::uint8_t>& file) {
    return display::CheckBmpHeader(file, static_cast<std::int64_t>(file.size()));
}

TEST(BmpHeader, EveryLayoutOfOurSamplesPasses) {
    for (const auto& sample : display::testing::SampleBmps()) {
        const auto checked = Check(sample.bytes);
        EXPECT_EQ(checked.status, DD_OK) << sample.name << ": " << checked.reason;
    }
}

// Run-length data is judged by what it can decode to: its densest honest form, a picture of one
// colour in runs of 255, passes at every width; claims beyond 128 times its size do not, however
// little the picture's dimensions are otherwise allowed to take.
TEST(BmpHeader, RunLengthDataMayDecodeTo128TimesItsSizeAndNoMore) {
    for (const BmpCompression compression : {BmpCompression::Rle8, BmpCompression::Rle4}) {
        const int bits = compression == BmpCompression::Rle8 ? 8 : 4;
        for (const int width : {1, 3, 253, 255, 256, 4096, 16384}) {
            const auto densest =
                MakeBmp({.width = width, .height = 64, .bitsPerPixel = bits, .compression = compression},
                        [](int, int) { return 1u; });
            const auto checked = Check(densest);
            EXPECT_EQ(checked.status, DD_OK) << bits << " bits, " << width << " wide: " << checked.reason;
        }
    }

    // 16384 x 64 at one byte a pixel decodes to 1 MiB: 8192 bytes of data are the least that may.
    auto claim = MakeBmp({.width = 16384, .height = 64, .bitsPerPixel = 8, .compression = BmpCompression::Rle8},
                         [](int, int) { return 1u; });
    const std::int64_t dataOffset = claim[10] | claim[11] << 8;
    const std::int64_t leastHeld = (std::int64_t{1} << 20) / display::LargestRunLengthExpansion;
    EXPECT_EQ(display::CheckBmpHeader(claim, dataOffset + leastHeld).status, DD_OK);
    const auto refused = display::CheckBmpHeader(claim, dataOffset + leastHeld - 1);
    EXPECT_EQ(refused.status, display::file_status::InvalidData);
    EXPECT_EQ(refused.reason,
              "claims 16384 x 64 pixels at 8 bits, run-length compressed, which decode to 1048576 bytes, "
              "more than 128 times the 8191 bytes it holds");
    EXPECT_EQ(display::CheckBmpHeader(claim, dataOffset - 1).status, display::file_status::InvalidData)
        << "no data at all";

    // Uncompressed data is held to its own exact size instead.
    auto plain = MakeBmp({.width = 16384, .height = 64, .bitsPerPixel = 8}, [](int, int) { return 1u; });
    EXPECT_EQ(display::CheckBmpHeader(plain, dataOffset + leastHeld).status, display::file_status::InvalidData);
}

}  // namespace
