#include "platform/display/testing/bmp_files.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <stdexcept>

namespace display::testing {
namespace {

// Scales the 8-bit channel `value` to the width of `mask` and moves it into place.
std::uint32_t Pack(std::uint32_t value, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t maximum = mask >> shift;
    return ((value * maximum + 127) / 255) << shift;
}

std::uint32_t PackColour(std::uint32_t rgb, const std::uint32_t (&masks)[3]) {
    return Pack(rgb >> 16 & 0xFF, masks[0]) | Pack(rgb >> 8 & 0xFF, masks[1]) | Pack(rgb & 0xFF, masks[2]);
}

class Bytes {
public:
    void U8(std::uint32_t v) { data.push_back(static_cast<std::uint8_t>(v)); }
    void U16(std::uint32_t v) { U8(v), U8(v >> 8); }
    void U32(std::uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
    void PadTo4(std::size_t rowStart) {
        while ((data.size() - rowStart) % 4 != 0) U8(0);
    }
    std::vector<std::uint8_t> data;
};

// One row of palette indexes as runs of equal indexes, ended by an end-of-line code.
void PutRleRow(Bytes& out, const std::vector<std::uint32_t>& row, bool fourBits) {
    for (std::size_t x = 0; x < row.size();) {
        std::size_t run = 1;
        while (x + run < row.size() && row[x + run] == row[x] && run < 255) ++run;
        out.U8(static_cast<std::uint32_t>(run));
        out.U8(fourBits ? (row[x] & 0xF) << 4 | (row[x] & 0xF) : row[x]);
        x += run;
    }
    out.U8(0), out.U8(0);
}

}  // namespace

std::vector<std::uint8_t> MakeBmp(const BmpLayout& layout, const std::function<std::uint32_t(int, int)>& pixel) {
    const int bits = layout.bitsPerPixel;
    const bool core = layout.header == BmpHeaderKind::Core;
    std::vector<std::uint32_t> palette = layout.palette;
    if (bits <= 8 && palette.empty()) {
        const int colours = 1 << bits;
        for (int i = 0; i < colours; ++i) palette.push_back(0x010101u * static_cast<std::uint32_t>(i * 255 / (colours - 1)));
    }
    const bool bitFields = layout.compression == BmpCompression::BitFields;

    Bytes header;
    header.U32(static_cast<std::uint32_t>(layout.header));
    const int storedHeight = layout.topDown ? -layout.height : layout.height;
    if (core) {
        header.U16(static_cast<std::uint32_t>(layout.width)), header.U16(static_cast<std::uint32_t>(layout.height));
        header.U16(1), header.U16(static_cast<std::uint32_t>(bits));
    } else {
        header.U32(static_cast<std::uint32_t>(layout.width)), header.U32(static_cast<std::uint32_t>(storedHeight));
        header.U16(1), header.U16(static_cast<std::uint32_t>(bits));
        header.U32(static_cast<std::uint32_t>(layout.compression));
        header.U32(0), header.U32(2835), header.U32(2835);
        header.U32(static_cast<std::uint32_t>(palette.size())), header.U32(0);
        if (layout.header == BmpHeaderKind::V4) {
            for (const std::uint32_t mask : layout.masks) header.U32(bitFields ? mask : 0);
            header.U32(0);                                 // alpha mask
            header.U32(0x73524742);                        // colour space: sRGB
            while (header.data.size() < 108) header.U32(0);  // end points and gammas
        } else if (bitFields) {
            for (const std::uint32_t mask : layout.masks) header.U32(mask);  // just after the header
        }
    }
    for (const std::uint32_t colour : palette) {
        header.U8(colour), header.U8(colour >> 8), header.U8(colour >> 16);
        if (!core) header.U8(0);
    }

    Bytes pixels;
    const std::uint32_t (&masks)[3] = layout.masks;
    static constexpr std::uint32_t Rgb555[3] = {0x7C00, 0x03E0, 0x001F};
    for (int i = 0; i < layout.height; ++i) {
        const int y = layout.topDown ? i : layout.height - 1 - i;
        std::vector<std::uint32_t> row;
        for (int x = 0; x < layout.width; ++x) row.push_back(pixel(x, y));
        if (layout.compression == BmpCompression::Rle8 || layout.compression == BmpCompression::Rle4) {
            PutRleRow(pixels, row, layout.compression == BmpCompression::Rle4);
            continue;
        }
        const std::size_t rowStart = pixels.data.size();
        if (bits < 8) {
            std::uint32_t byte = 0;
            int filled = 0;
            for (const std::uint32_t index : row) {
                byte = byte << bits | (index & ((1u << bits) - 1));
                filled += bits;
                if (filled == 8) pixels.U8(byte), byte = 0, filled = 0;
            }
            if (filled > 0) pixels.U8(byte << (8 - filled));
        } else {
            for (const std::uint32_t value : row) {
                switch (bits) {
                case 8: pixels.U8(value); break;
                case 16: pixels.U16(PackColour(value, bitFields ? masks : Rgb555)); break;
                case 24: pixels.U8(value), pixels.U8(value >> 8), pixels.U8(value >> 16); break;
                case 32: pixels.U32(bitFields ? PackColour(value, masks) : value & 0xFFFFFF); break;
                default: throw std::invalid_argument("no such depth");
                }
            }
        }
        pixels.PadTo4(rowStart);
    }
    if (layout.compression == BmpCompression::Rle8 || layout.compression == BmpCompression::Rle4) {
        pixels.U8(0), pixels.U8(1);  // end of the picture
    }

    Bytes file;
    const std::uint32_t dataOffset = static_cast<std::uint32_t>(14 + header.data.size());
    file.U8('B'), file.U8('M');
    file.U32(static_cast<std::uint32_t>(dataOffset + pixels.data.size()));
    file.U32(0);
    file.U32(dataOffset);
    file.data.insert(file.data.end(), header.data.begin(), header.data.end());
    if (!core) PutLe32(file.data, 14 + 20, static_cast<std::uint32_t>(pixels.data.size()));  // image size
    file.data.insert(file.data.end(), pixels.data.begin(), pixels.data.end());
    return file.data;
}

void PutLe16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    bytes.at(at) = static_cast<std::uint8_t>(value);
    bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void PutLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    PutLe16(bytes, at, value & 0xFFFF);
    PutLe16(bytes, at + 2, value >> 16);
}

std::vector<SampleBmp> SampleBmps() {
    static const std::vector<std::uint32_t> colours = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00,
                                                       0x00FFFF, 0x808080, 0x804020, 0x2080C0, 0xC0C0C0, 0x400080};
    std::vector<std::uint32_t> fullPalette;
    for (int i = 0; i < 256; ++i) fullPalette.push_back(colours[static_cast<std::size_t>(i) % colours.size()]);
    constexpr int Width = 9, Height = 5;
    const struct {
        const char* name;
        BmpLayout layout;
    } layouts[] = {
        {"1_bit.bmp", {.width = Width, .height = Height, .bitsPerPixel = 1, .palette = {0x000000, 0xFFFFFF}}},
        {"1_bit_top_down.bmp", {.width = Width, .height = Height, .bitsPerPixel = 1, .topDown = true, .palette = {0xFF0000, 0x0000FF}}},
        {"4_bits_short_palette.bmp", {.width = Width, .height = Height, .bitsPerPixel = 4, .palette = colours}},
        {"4_bits_rle.bmp", {.width = Width, .height = Height, .bitsPerPixel = 4, .compression = BmpCompression::Rle4, .palette = colours}},
        {"8_bits_short_palette.bmp", {.width = Width, .height = Height, .bitsPerPixel = 8, .palette = colours}},
        {"8_bits_full_palette.bmp", {.width = Width, .height = Height, .bitsPerPixel = 8, .palette = fullPalette}},
        {"8_bits_top_down.bmp", {.width = Width, .height = Height, .bitsPerPixel = 8, .topDown = true, .palette = colours}},
        {"8_bits_rle.bmp", {.width = Width, .height = Height, .bitsPerPixel = 8, .compression = BmpCompression::Rle8, .palette = colours}},
        {"8_bits_core_header.bmp", {.width = Width, .height = Height, .bitsPerPixel = 8, .header = BmpHeaderKind::Core, .palette = colours}},
        {"16_bits_555.bmp", {.width = Width, .height = Height, .bitsPerPixel = 16}},
        {"16_bits_565_fields.bmp", {.width = Width, .height = Height, .bitsPerPixel = 16, .compression = BmpCompression::BitFields}},
        {"24_bits.bmp", {.width = Width, .height = Height, .bitsPerPixel = 24}},
        {"24_bits_top_down_v4_header.bmp", {.width = Width, .height = Height, .bitsPerPixel = 24, .topDown = true, .header = BmpHeaderKind::V4}},
        {"24_bits_core_header.bmp", {.width = Width, .height = Height, .bitsPerPixel = 24, .header = BmpHeaderKind::Core}},
        {"32_bits.bmp", {.width = Width, .height = Height, .bitsPerPixel = 32}},
        {"32_bits_fields_v4_header.bmp", {.width = Width, .height = Height, .bitsPerPixel = 32, .header = BmpHeaderKind::V4,
                                          .compression = BmpCompression::BitFields,
                                          .masks = {0x00FF0000, 0x0000FF00, 0x000000FF}}},
    };
    std::vector<SampleBmp> samples;
    for (const auto& [name, layout] : layouts) {
        const bool indexed = layout.bitsPerPixel <= 8;
        const std::size_t count = indexed ? std::min(layout.palette.size(), colours.size()) : colours.size();
        const auto index = [count](int x, int y) { return static_cast<std::uint32_t>(static_cast<std::size_t>(x + 2 * y) % count); };
        const std::vector<std::uint32_t> palette = indexed ? layout.palette : colours;
        SampleBmp sample{name, MakeBmp(layout, [&](int x, int y) { return indexed ? index(x, y) : colours[index(x, y)]; }),
                         [palette, index](int x, int y) { return palette[index(x, y)]; }};
        samples.push_back(std::move(sample));
    }
    return samples;
}

std::vector<NamedBytes> ClaimingBmps() {
    const auto honest = [](BmpLayout layout) { return MakeBmp(layout, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFu : 0u; }); };
    const auto claiming = [](std::vector<std::uint8_t> bytes, std::size_t field, std::uint32_t value) {
        PutLe32(bytes, field, value);
        return bytes;
    };
    // 64 bytes of pixels: a 1 x 16 picture at 24 bits.
    std::vector<NamedBytes> files;
    files.push_back({"tall.bmp", claiming(honest({.width = 1, .height = 16}), BmpHeightField, 2147483647)});
    auto wideOld = honest({.header = BmpHeaderKind::Core});
    PutLe16(wideOld, BmpWidthField, 65528);
    PutLe16(wideOld, BmpWidthField + 2, 65528);
    files.push_back({"core_header_wide.bmp", wideOld});
    files.push_back({"huge.bmp", claiming(claiming(honest({.bitsPerPixel = 32}), BmpWidthField, 65536), BmpHeightField, 65536)});
    files.push_back({"gigabyte.bmp", claiming(claiming(honest({.bitsPerPixel = 32}), BmpWidthField, 16384), BmpHeightField, 16384)});
    files.push_back({"short_of_data.bmp",
                     claiming(claiming(honest({.width = 1, .height = 16}), BmpWidthField, 4000), BmpHeightField, 4000)});
    files.push_back({"rle_tall.bmp", claiming(honest({.width = 4, .height = 4, .bitsPerPixel = 8, .compression = BmpCompression::Rle8}),
                                              BmpHeightField, 16385)});
    // Some hundred bytes whose runs and end-of-picture code decode to 256 MiB.
    files.push_back({"rle_claim.bmp",
                     claiming(claiming(honest({.width = 4, .height = 4, .bitsPerPixel = 8, .compression = BmpCompression::Rle8,
                                               .palette = {0x000000, 0xFFFFFF}}),
                                       BmpWidthField, 16384),
                              BmpHeightField, 16384)});
    files.push_back({"top_down_tallest.bmp", claiming(honest({}), BmpHeightField, 0x80000000u)});
    files.push_back({"no_width.bmp", claiming(honest({}), BmpWidthField, 0)});
    files.push_back({"long_palette.bmp", claiming(honest({.width = 3, .height = 3, .bitsPerPixel = 8}), BmpColoursUsedField, 300)});
    return files;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace display::testing
