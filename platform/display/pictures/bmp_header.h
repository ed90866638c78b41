#pragma once
// The promises of a BMP file's header, checked before any memory is taken for its pixels: a
// header of a few bytes can claim a picture of gigabytes, which the decoder would allocate (and
// past 2^31 bytes get wrong). Only the dimensions are judged here; the decoder reads the rest.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/runtime/result.h"

namespace display {

inline constexpr std::int64_t LargestPictureSide = 16384;              // pixels
inline constexpr std::int64_t LargestDecodedPicture = std::int64_t{512} << 20;  // bytes

// How many times its own size run-length compressed pixel data may decode to. A run of two bytes
// gives at most 255 pixels, each a byte once decoded, and every row ends with a code of its own,
// so data that states each of its pixels decodes to less than 128 times its size. Only a picture
// that leaves most of its area unstated, to the delta and end-of-picture codes that let a few
// bytes claim any size, decodes to more.
inline constexpr std::int64_t LargestRunLengthExpansion = 128;

// The start of a file that holds every header field the check reads.
inline constexpr std::size_t BmpHeadSize = 14 + 40;

// The memory the picture's decoded pixels take; or, when it must not be decoded, why, as the end
// of a sentence naming the file.
using BmpHeaderCheck = rt::Result<std::int64_t>;

// `head` is the first bytes of the file (up to BmpHeadSize), `fileSize` the size of the whole file.
// Refused: a header cut short or of an unknown kind, no pixels, more than LargestPictureSide
// pixels a side or LargestDecodedPicture bytes decoded, uncompressed pixel data that the file is
// too short to hold, and run-length compressed data that would decode to more than
// LargestRunLengthExpansion times its size.
BmpHeaderCheck CheckBmpHeader(std::span<const std::uint8_t> head, std::int64_t fileSize);

}  // namespace display
