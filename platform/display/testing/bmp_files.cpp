/*
 * Builds sets of BMP files in memory through MakeBmp and writes byte vectors to disk. SampleBmps
 * draws one pattern, (x + 2y) modulo the number of colours, in a range of layouts and pairs the
 * bytes with a function giving the expected colour of a pixel, so a reader's output can be checked
 * without a second decoder. ClaimingBmps encodes small pictures first and overwrites header fields
 * afterwards, so that the header no longer agrees with the data behind it.
 */
#include "platform/display/testing/bmp_files.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace display::testing {

std::vector<SampleBmp> SampleBmps() {
    static const std::vector<std::uint32_t> colours = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00,
                                                       0x00FFFF, 0x808080, 0x804020, 0x2080C0, 0xC0C0C0, 0x400080};
    // Fills all 256 entries by repeating the twelve colours: entry 12 is black again and entry 255
    // is colours[3], as 255 = 21 * 12 + 3.
    std::vector<std::uint32_t> fullPalette;
    for (int i = 0; i < 256; ++i) fullPalette.push_back(colours[static_cast<std::size_t>(i) % colours.size()]);
    // An odd width makes rows need padding to a multiple of four bytes at every depth here below
    // 32 bits: 9 pixels take 27 bytes at 24 bits, stored as 28.
    constexpr int Width = 9, Height = 5;
    const struct {
        const char* name;
        BmpLayout layout;
    } layouts[] = {
        {"1_bit.bmp", {.width = Width, .height = Height, .bitsPerPixel = 1, .palette = {0x000000, 0xFFFFFF}}},
        {"1_bit_top_down.bmp",
         {.width = Width, .height = Height, .bitsPerPixel = 1, .topDown = true, .palette = {0xFF0000, 0x0000FF}}},
        {"4_bits_short_palette.bmp", {.width = Width, .height = Height, .bitsPerPixel = 4, .palette = colours}},
        {"4_bits_rle.bmp",
         {.width = Width,
          .height = Height,
          .bitsPerPixel = 4,
          .compression = BmpCompression::Rle4,
          .palette = colours}},
        {"8_bits_short_palette.bmp", {.width = Width, .height = Height, .bitsPerPixel = 8, .palette = colours}},
        {"8_bits_full_palette.bmp", {.width = Width, .height = Height, .bitsPerPixel = 8, .palette = fullPalette}},
        {"8_bits_top_down.bmp",
         {.width = Width, .height = Height, .bitsPerPixel = 8, .topDown = true, .palette = colours}},
        {"8_bits_rle.bmp",
         {.width = Width,
          .height = Height,
          .bitsPerPixel = 8,
          .compression = BmpCompression::Rle8,
          .palette = colours}},
        {"8_bits_core_header.bmp",
         {.width = Width, .height = Height, .bitsPerPixel = 8, .header = BmpHeaderKind::Core, .palette = colours}},
        {"16_bits_555.bmp", {.width = Width, .height = Height, .bitsPerPixel = 16}},
        {"16_bits_565_fields.bmp",
         {.width = Width, .height = Height, .bitsPerPixel = 16, .compression = BmpCompression::BitFields}},
        {"24_bits.bmp", {.width = Width, .height = Height, .bitsPerPixel = 24}},
        {"24_bits_top_down_v4_header.bmp",
         {.width = Width, .height = Height, .bitsPerPixel = 24, .topDown = true, .header = BmpHeaderKind::V4}},
        {"24_bits_core_header.bmp",
         {.width = Width, .height = Height, .bitsPerPixel = 24, .header = BmpHeaderKind::Core}},
        {"32_bits.bmp", {.width = Width, .height = Height, .bitsPerPixel = 32}},
        {"32_bits_fields_v4_header.bmp",
         {.width = Width,
          .height = Height,
          .bitsPerPixel = 32,
          .header = BmpHeaderKind::V4,
          .compression = BmpCompression::BitFields,
          .masks = {0x00FF0000, 0x0000FF00, 0x000000FF}}},
    };
    std::vector<SampleBmp> samples;
    for (const auto& [name, layout] : layouts) {
        const bool indexed = layout.bitsPerPixel <= 8;
        // Keeps indices inside both the layout's palette and the colour list: 2 for the 1-bit
        // files, 12 for the others, the full palette of 256 included.
        const std::size_t count = indexed ? std::min(layout.palette.size(), colours.size()) : colours.size();
        // Stepping by two for each row shifts the pattern from row to row when there are twelve
        // colours: pixel (8, 4) gives 16 % 12 = 4, which is blue (0x0000FF).
        const auto index = [count](int x, int y) {
            return static_cast<std::uint32_t>(static_cast<std::size_t>(x + 2 * y) % count);
        };
        const std::vector<std::uint32_t> palette = indexed ? layout.palette : colours;
        // The writer gets a palette index for depths up to 8 bits and a colour above that, while
        // colourAt gives a colour for both. colourAt holds copies of the palette and the index
        // function because it outlives this loop and the layouts table.
        SampleBmp sample{name,
                         MakeBmp(layout, [&](int x, int y) { return indexed ? index(x, y) : colours[index(x, y)]; }),
                         [palette, index](int x, int y) { return palette[index(x, y)]; }};
        samples.push_back(std::move(sample));
    }
    return samples;
}

std::vector<NamedBytes> ClaimingBmps() {
    // Fields that a caller leaves out keep BmpLayout's defaults, so each entry below names just
    // what its case depends on.
    const auto honest = [](BmpLayout layout) {
        return MakeBmp(layout, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFu : 0u; });
    };
    // Takes the bytes by value and changes four of them in place, so the file keeps its length.
    // Calls nest to alter two fields of one file.
    const auto claiming = [](std::vector<std::uint8_t> bytes, std::size_t field, std::uint32_t value) {
        PutLe32(bytes, field, value);
        return bytes;
    };
    // 64 bytes of pixels: a 1 x 16 picture at 24 bits.
    std::vector<NamedBytes> files;
    // The largest positive signed 32-bit height. At 4 bytes a row it claims almost 8 GiB, more
    // than a 32-bit size can count.
    files.push_back({"tall.bmp", claiming(honest({.width = 1, .height = 16}), BmpHeightField, 2147483647)});
    // The core header stores width and height as two adjacent 16-bit numbers, hence PutLe16 and
    // the offset of 2. Read as signed, 65528 would be -8; read as unsigned, it claims about 12 GiB
    // at 24 bits.
    auto wideOld = honest({.header = BmpHeaderKind::Core});
    PutLe16(wideOld, BmpWidthField, 65528);
    PutLe16(wideOld, BmpWidthField + 2, 65528);
    files.push_back({"core_header_wide.bmp", wideOld});
    // 65536 * 65536 is 2^32 pixels, a product that wraps to 0 in 32-bit arithmetic, so a size
    // check done in 32 bits would see an empty picture.
    files.push_back(
        {"huge.bmp", claiming(claiming(honest({.bitsPerPixel = 32}), BmpWidthField, 65536), BmpHeightField, 65536)});
    // 16384 * 16384 * 4 bytes is exactly 2^30, which still fits a signed 32-bit size: here the
    // amount is the point, not an overflow.
    files.push_back({"gigabyte.bmp",
                     claiming(claiming(honest({.bitsPerPixel = 32}), BmpWidthField, 16384), BmpHeightField, 16384)});
    // Claims 4000 rows of 12000 bytes, 48 million in all, over 64 bytes of pixels.
    files.push_back({"short_of_data.bmp", claiming(claiming(honest({.width = 1, .height = 16}), BmpWidthField, 4000),
                                                   BmpHeightField, 4000)});
    // One row more than the 16384 used in the entries before and after, with the width left at 4.
    files.push_back({"rle_tall.bmp",
                     claiming(honest({.width = 4, .height = 4, .bitsPerPixel = 8, .compression = BmpCompression::Rle8}),
                              BmpHeightField, 16385)});
    // Some hundred bytes whose runs and end-of-picture code decode to 256 MiB.
    files.push_back({"rle_claim.bmp", claiming(claiming(honest({.width = 4,
                                                                .height = 4,
                                                                .bitsPerPixel = 8,
                                                                .compression = BmpCompression::Rle8,
                                                                .palette = {0x000000, 0xFFFFFF}}),
                                                        BmpWidthField, 16384),
                                               BmpHeightField, 16384)});
    // As a signed number this height is -2^31. A negative height means top-down rows, but its
    // positive counterpart does not fit in 32 signed bits.
    files.push_back({"top_down_tallest.bmp", claiming(honest({}), BmpHeightField, 0x80000000u)});
    files.push_back({"no_width.bmp", claiming(honest({}), BmpWidthField, 0)});
    // An 8-bit pixel can select 256 entries at most, so 300 goes past what the depth can use.
    files.push_back(
        {"long_palette.bmp", claiming(honest({.width = 3, .height = 3, .bitsPerPixel = 8}), BmpColoursUsedField, 300)});
    return files;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one check covers both
    // opening and writing.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace display::testing
