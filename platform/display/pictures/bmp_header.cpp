/*
 * Reads the fields of a BMP header that set the picture's size and weighs them against fixed
 * limits and the file's length. Later checks lean on earlier ones: the header's kind comes first,
 * then positive sides and a usable depth, then the side limits, which keep the products small,
 * then the decoded size and the data held. The first check to fail supplies the status and the
 * reason.
 */
#include "platform/display/pictures/bmp_header.h"

#include "platform/display/directdraw/directdraw_types.h"
#include "platform/display/directdraw/file_statuses.h"

namespace display {
namespace {

constexpr std::uint32_t CoreHeaderSize = 12;  // the oldest header: 16-bit dimensions
constexpr std::uint32_t InfoHeaderSize = 40;  // and every later one, which begins the same way
constexpr std::uint32_t Uncompressed = 0;
constexpr std::uint32_t RunLength8 = 1;
constexpr std::uint32_t RunLength4 = 2;
constexpr std::uint32_t BitFields = 3;

// Indexing a span checks no bounds, so the caller must first compare head.size() with the last
// byte it will read.
std::uint32_t Le16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | static_cast<std::uint32_t>(bytes[at + 1]) << 8;
}
// Low half first: the bytes 00 40 00 00 give 0x4000, or 16384.
std::uint32_t Le32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return Le16(bytes, at) | Le16(bytes, at + 2) << 16;
}

BmpHeaderCheck Refuse(rt::Status status, std::string reason) {
    return BmpHeaderCheck::Failure(status, std::move(reason));
}

std::string Dimensions(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// Bytes per pixel once decoded: pictures of 8 bits or fewer become one byte per pixel.
std::int64_t DecodedPixelSize(std::uint32_t bitsPerPixel) { return bitsPerPixel <= 8 ? 1 : (bitsPerPixel + 7) / 8; }

// A row of 5 bytes takes (5 + 3) / 4 * 4 = 8; one of 8 stays 8.
constexpr std::int64_t RoundUpTo4(std::int64_t bytes) { return (bytes + 3) / 4 * 4; }

}  // namespace

BmpHeaderCheck CheckBmpHeader(std::span<const std::uint8_t> head, std::int64_t fileSize) {
    // 18 bytes reach just to the end of the header size field, which is read next from bytes 14 to
    // 17.
    if (head.size() < 18 || head[0] != 'B' || head[1] != 'M')
        return Refuse(file_status::InvalidData, "is not a BMP picture");
    const std::uint32_t headerSize = Le32(head, 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bitsPerPixel = 0, compression = Uncompressed;
    if (headerSize == CoreHeaderSize && head.size() >= 14 + CoreHeaderSize) {
        width = Le16(head, 18);
        height = Le16(head, 20);
        bitsPerPixel = Le16(head, 24);
    } else if (headerSize >= InfoHeaderSize && head.size() >= 14 + InfoHeaderSize) {
        // The sides are signed in this header. Without the cast a stored -64 would widen to
        // 4294967232 and not stay negative.
        width = static_cast<std::int32_t>(Le32(head, 18));
        height = static_cast<std::int32_t>(Le32(head, 22));  // negative: rows stored top-down
        bitsPerPixel = Le16(head, 28);
        compression = Le32(head, 30);
    } else {
        return Refuse(file_status::InvalidData, "is not a BMP picture: its header is cut short or of an unknown kind");
    }
    // In 64 bits even the lowest 32-bit value, -2147483648, can be negated without overflow.
    if (height < 0) height = -height;
    if (width <= 0 || height == 0)
        return Refuse(file_status::InvalidData, "claims " + Dimensions(width, height) + ": no picture");
    // Keeps a decoded pixel between 1 and 4 bytes, which the size sums below count on.
    if (bitsPerPixel == 0 || bitsPerPixel > 32) {
        return Refuse(file_status::InvalidData, "claims " + std::to_string(bitsPerPixel) + " bits per pixel");
    }
    if (width > LargestPictureSide) {
        return Refuse(DDERR_TOOBIGWIDTH,
                      "claims " + Dimensions(width, height) + ": wider than " + std::to_string(LargestPictureSide));
    }
    if (height > LargestPictureSide) {
        return Refuse(DDERR_TOOBIGHEIGHT,
                      "claims " + Dimensions(width, height) + ": higher than " + std::to_string(LargestPictureSide));
    }
    // With both sides at most 16384 and 4 bytes a pixel, this is at most 1 GiB, far from overflow.
    // A 16384 x 16384 picture takes 256 MiB at 8 bits and passes; at 24 bits it takes 768 MiB and
    // is refused.
    const std::int64_t decoded = RoundUpTo4(width * DecodedPixelSize(bitsPerPixel)) * height;
    if (decoded > LargestDecodedPicture) {
        return Refuse(DDERR_TOOBIGSIZE, "claims " + Dimensions(width, height) + " at " + std::to_string(bitsPerPixel) +
                                            " bits: more than " + std::to_string(LargestDecodedPicture >> 20) +
                                            " MiB decoded");
    }
    const std::int64_t pixelBytes = fileSize - static_cast<std::int64_t>(Le32(head, 10));
    // A data offset past the end of the file counts as no data, not as a negative amount.
    const std::int64_t held = pixelBytes < 0 ? 0 : pixelBytes;
    if (compression == RunLength8 || compression == RunLength4) {
        // Multiplying the held bytes avoids the rounding of a division. A 100 x 10 picture at 8
        // bits decodes to 1000 bytes: 7 bytes allow 896 and are refused, 8 allow 1024 and pass.
        if (decoded > LargestRunLengthExpansion * held) {
            return Refuse(file_status::InvalidData,
                          "claims " + Dimensions(width, height) + " at " + std::to_string(bitsPerPixel) +
                              " bits, run-length compressed, which decode to " + std::to_string(decoded) +
                              " bytes, more than " + std::to_string(LargestRunLengthExpansion) + " times the " +
                              std::to_string(held) + " bytes it holds");
        }
    }
    // Bit fields only say where the channels lie within a pixel. The pixels are stored plain, so
    // both kinds have an exact size to meet.
    if (compression == Uncompressed || compression == BitFields) {
        // Rows are padded to four bytes; the last row's padding may be missing.
        const std::int64_t rowBytes =
            bitsPerPixel < 8 ? (width * bitsPerPixel + 7) / 8 : width * DecodedPixelSize(bitsPerPixel);
        // A 3 x 2 picture at 24 bits has rows of 9 bytes, padded to 12, and needs 12 * 1 + 9 = 21.
        const std::int64_t needed = RoundUpTo4(rowBytes) * (height - 1) + rowBytes;
        if (held < needed) {
            return Refuse(file_status::InvalidData, "claims " + Dimensions(width, height) + " at " +
                                                        std::to_string(bitsPerPixel) + " bits, which take " +
                                                        std::to_string(needed) + " bytes, but holds " +
                                                        std::to_string(held));
        }
    }
    return {decoded, DD_OK, {}};
}

}  // namespace display
