#pragma once
// BMP files made in memory, in every layout the format allows: 1 to 32 bits per pixel, rows
// bottom-up or top-down, run-length compression, bit fields, palettes of any length, and the old
// 12-byte header. snowman's pictures' generator writes with it, and the tests make every kind of
// file a loader meets; a lying header is an honest file with a field overwritten by PutLe16/PutLe32.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace display {

enum class BmpHeaderKind { Core = 12, Info = 40, V4 = 108 };

enum class BmpCompression : std::uint32_t { None = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

struct BmpLayout {
    int width = 1;
    int height = 1;
    int bitsPerPixel = 24;  // 1, 4, 8, 16, 24 or 32
    bool topDown = false;
    BmpHeaderKind header = BmpHeaderKind::Info;
    BmpCompression compression = BmpCompression::None;
    std::vector<std::uint32_t> palette{};               // 0xRRGGBB; for 8 bits or fewer, a grey ramp when empty
    std::uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};  // red, green, blue, for bit fields
};

// Offsets of header fields, for PutLe16/PutLe32.
inline constexpr std::size_t BmpFileSizeField = 2;
inline constexpr std::size_t BmpDataOffsetField = 10;
inline constexpr std::size_t BmpWidthField = 18;   // 16 bits in the core header, else 32
inline constexpr std::size_t BmpHeightField = 22;  // 32 bits; 20 (16 bits) in the core header
inline constexpr std::size_t BmpBitsPerPixelField = 28;
inline constexpr std::size_t BmpColoursUsedField = 46;

// `pixel(x, y)` gives a palette index for 8 bits or fewer, otherwise the colour as 0xRRGGBB; y
// counts from the top row.
std::vector<std::uint8_t> MakeBmp(const BmpLayout& layout, const std::function<std::uint32_t(int x, int y)>& pixel);

void PutLe16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);
void PutLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);

}  // namespace display
