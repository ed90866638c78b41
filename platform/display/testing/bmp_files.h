#pragma once
// Sets of BMP files for the tests and the fuzzing corpus, made with the display's one writer.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/pictures/bmp_writer.h"

namespace display::testing {

struct SampleBmp {
    std::string name;  // also a file name
    std::vector<std::uint8_t> bytes;
    std::function<std::uint32_t(int x, int y)> colourAt;  // 0xRRGGBB as drawn
};

// A 9 x 5 picture of up to twelve colours in each layout: 1, 4, 8, 16, 24 and 32 bits per pixel,
// bottom-up and top-down, run-length compressed, with bit fields, under each kind of header,
// with palettes short and full.
std::vector<SampleBmp> SampleBmps();

struct NamedBytes {
    std::string name;  // also a file name
    std::vector<std::uint8_t> bytes;
};

// Small honest files whose headers were then made to claim what they cannot hold or what no
// picture of ours may take, and one that claims more palette colours than its depth has.
std::vector<NamedBytes> ClaimingBmps();

// Writes `bytes` to `path`; throws when it cannot.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace display::testing
