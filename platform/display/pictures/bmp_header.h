#pragma once
// The promises of a BMP file's header, checked before any memory is taken for its pixels: a
// header of a few bytes can claim a picture of gigabytes, which the decoder would allocate (and
// past 2^31 bytes get wrong). Only the dimensions are judged here; the decoder reads the rest.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/runtime/result.h"

namespace display {

inline constexpr std::int64_t LargestPictureSide = 16384;                       // pixels
inline constexpr std::int64_t LargestDecodedPicture = std::int64_t{512} << 20;  // bytes

// How many times its own size run-length compressed pixel data may decode to. Data that states
// each of its pixels (two bytes give at most 255) stays below it; only delta and end-of-picture
// codes, which let a few bytes claim any size, go past.
inline constexpr std::int64_t LargestRunLengthExpansion = 128;

// The start of a file that holds every header field the check reads.
inline constexpr std::size_t BmpHeadSize = 14 + 40;

// The memory the picture's decoded pixels take; or, when it must not be decoded, why, as the end
// of a sentence naming the file.
using BmpHeaderCheck = rt::Result<std::int64_t>;

// `head` is the first bytes of the file (up to BmpHeadSize), `fileSize` the size of the whole file.
// Refuses a header cut short or of an unknown kind, no pixels, what the limits above forbid, and
// uncompressed pixel data that the file is too short to hold.
BmpHeaderCheck CheckBmpHeader(std::span<const std::uint8_t> head, std::int64_t fileSize);

}  // namespace display
