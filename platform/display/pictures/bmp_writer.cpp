/*
 * Builds a whole BMP file in memory from a layout and a function that gives each pixel: a palette
 * index at 8 bits or fewer, 0xRRGGBB above that. The header, with its masks and palette, and the
 * pixel data are gathered apart, because the front of the file states their lengths. They are
 * joined at the end, where the image size is filled in.
 */
#include "platform/display/pictures/bmp_writer.h"

#include <bit>
#include <stdexcept>

namespace display {
namespace {

// Scales the 8-bit channel `value` to the width of `mask` and moves it into place.
std::uint32_t Pack(std::uint32_t value, std::uint32_t mask) {
    // An absent channel adds no bits. Without this test countr_zero would give 32, and shifting a
    // 32-bit value that far is undefined.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t maximum = mask >> shift;
    // Adding 127 rounds to the nearest step. For 128 and mask 0xF800 the shift is 11 and the
    // maximum 31: (3968 + 127) / 255 = 16, stored as 0x8000. The mask must be one unbroken run of
    // bits for its shifted value to be the maximum.
    return ((value * maximum + 127) / 255) << shift;
}

std::uint32_t PackColour(std::uint32_t rgb, const std::uint32_t (&masks)[3]) {
    return Pack(rgb >> 16 & 0xFF, masks[0]) | Pack(rgb >> 8 & 0xFF, masks[1]) | Pack(rgb & 0xFF, masks[2]);
}

// Gathers bytes low end first whatever the host's byte order, as the wider writers all go through
// U8, which keeps the lowest eight bits of its argument.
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
    // The row 5 5 5 7 becomes 03 05 01 07 and then 00 00. A count must fit one byte, so 300 equal
    // pixels are split into runs of 255 and 45.
    for (std::size_t x = 0; x < row.size();) {
        std::size_t run = 1;
        while (x + run < row.size() && row[x + run] == row[x] && run < 255) ++run;
        out.U8(static_cast<std::uint32_t>(run));
        // A 4-bit run takes its pixels from the two halves of the byte in turn, so both hold the
        // index: 5 is written as 0x55.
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
    // The default palette is an even grey ramp from black to white. At 4 bits there are 16
    // colours, and index 1 is 255 / 15 = 17, or 0x111111.
    if (bits <= 8 && palette.empty()) {
        const int colours = 1 << bits;
        for (int i = 0; i < colours; ++i)
            palette.push_back(0x010101u * static_cast<std::uint32_t>(i * 255 / (colours - 1)));
    }
    const bool bitFields = layout.compression == BmpCompression::BitFields;

    Bytes header;
    // The first field is the header's own length, so the values of BmpHeaderKind must be lengths
    // in bytes.
    header.U32(static_cast<std::uint32_t>(layout.header));
    const int storedHeight = layout.topDown ? -layout.height : layout.height;
    if (core) {
        header.U16(static_cast<std::uint32_t>(layout.width)), header.U16(static_cast<std::uint32_t>(layout.height));
        header.U16(1), header.U16(static_cast<std::uint32_t>(bits));
    } else {
        header.U32(static_cast<std::uint32_t>(layout.width)), header.U32(static_cast<std::uint32_t>(storedHeight));
        header.U16(1), header.U16(static_cast<std::uint32_t>(bits));
        header.U32(static_cast<std::uint32_t>(layout.compression));
        // The first zero holds the place of the image size, known only once the pixels are
        // written.
        header.U32(0), header.U32(2835), header.U32(2835);
        header.U32(static_cast<std::uint32_t>(palette.size())), header.U32(0);
        // This header has the masks inside it, while a shorter one is followed by them. Either way
        // the palette comes next.
        if (layout.header == BmpHeaderKind::V4) {
            for (const std::uint32_t mask : layout.masks) header.U32(bitFields ? mask : 0);
            header.U32(0);                                   // alpha mask
            header.U32(0x73524742);                          // colour space: sRGB
            while (header.data.size() < 108) header.U32(0);  // end points and gammas
        } else if (bitFields) {
            for (const std::uint32_t mask : layout.masks) header.U32(mask);  // just after the header
        }
    }
    for (const std::uint32_t colour : palette) {
        // Entries are stored blue, green, red; outside the core header a zero byte fills each to
        // four.
        header.U8(colour), header.U8(colour >> 8), header.U8(colour >> 16);
        if (!core) header.U8(0);
    }

    Bytes pixels;
    const std::uint32_t(&masks)[3] = layout.masks;
    static constexpr std::uint32_t Rgb555[3] = {0x7C00, 0x03E0, 0x001F};
    for (int i = 0; i < layout.height; ++i) {
        // i counts rows as the file stores them, y as the picture has them: bottom-up with height
        // 3, the first row written is y = 2.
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
                // The leftmost pixel ends in the highest bits: at 4 bits, indexes 1 and 2 make
                // 0x12. The depth must divide 8 for `filled` to land on 8 exactly.
                byte = byte << bits | (index & ((1u << bits) - 1));
                filled += bits;
                if (filled == 8) pixels.U8(byte), byte = 0, filled = 0;
            }
            // Moves a part-filled last byte up to the high end: 1 0 1 at one bit is 5, shifted by
            // 5 to 0xA0.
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
    // The 14-byte file header, then everything in `header`: 40 bytes and 256 colours of 4 bytes
    // put the pixels at 1078.
    const std::uint32_t dataOffset = static_cast<std::uint32_t>(14 + header.data.size());
    file.U8('B'), file.U8('M');
    file.U32(static_cast<std::uint32_t>(dataOffset + pixels.data.size()));
    file.U32(0);
    file.U32(dataOffset);
    file.data.insert(file.data.end(), header.data.begin(), header.data.end());
    // Must follow the insertion above, since it overwrites bytes already in the file. The core
    // header has no such field.
    if (!core) PutLe32(file.data, 14 + 20, static_cast<std::uint32_t>(pixels.data.size()));  // image size
    file.data.insert(file.data.end(), pixels.data.begin(), pixels.data.end());
    return file.data;
}

void PutLe16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    // at() throws std::out_of_range past the end, so a value only replaces existing bytes and the
    // vector does not grow.
    bytes.at(at) = static_cast<std::uint8_t>(value);
    bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void PutLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    PutLe16(bytes, at, value & 0xFFFF);
    PutLe16(bytes, at + 2, value >> 16);
}

}  // namespace display
