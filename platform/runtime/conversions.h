#pragma once
// Number conversions with the runtime's rules: floats become integers by rounding to the nearest,
// ties to even; a value outside the target's range raises the overflow error, as does a double too
// large for single precision.

#include <cstdint>

namespace rt {

std::int32_t RoundToInt32(double value);
std::int16_t RoundToInt16(double value);
float ToSingle(double value);

// 32-bit integer addition that raises the overflow error instead of wrapping.
std::int32_t AddInt32(std::int32_t a, std::int32_t b);

}  // namespace rt
