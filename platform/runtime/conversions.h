#pragma once
// Number conversions with the runtime's rules: floats become integers by rounding to the nearest,
// ties to even; a value outside the target's range raises the overflow error, as does a double too
// large for single precision.
//
// They are inline: the programs' hot loops convert tens of thousands of values per frame.

#include <cmath>
#include <cstdint>
#include <limits>

namespace rt {

[[noreturn]] void RaiseOverflow();

// For a value that the caller has shown to round into the 32-bit range (NaN excluded): no check.
// Adding and taking away 1.5 x 2^52 leaves the integer nearest to the value: at that size a
// double has no fraction bits, and the addition rounds to nearest, ties to even, the
// floating-point default that the programs never change. Exact for every value in range.
inline std::int32_t RoundInRangeToInt32(double value) {
    constexpr double integerMagnitude = 6755399441055744.0;
    return static_cast<std::int32_t>(static_cast<std::int64_t>((value + integerMagnitude) - integerMagnitude));
}

inline std::int32_t RoundToInt32(double value) {
    // Exactly the values that round into the range pass (NaN fails): the maximum is odd, so its
    // half above ties away to the even value outside; the minimum is even, so its half below
    // ties back to it.
    constexpr double lowest = static_cast<double>(std::numeric_limits<std::int32_t>::min()) - 0.5;
    constexpr double beyond = static_cast<double>(std::numeric_limits<std::int32_t>::max()) + 0.5;
    if (!(value >= lowest && value < beyond)) [[unlikely]]
        RaiseOverflow();
    return RoundInRangeToInt32(value);
}

inline float ToSingle(double value) {
    const float single = static_cast<float>(value);
    // NaN, or a finite double beyond the single range; an infinite double stays infinite.
    if (!std::isfinite(single) && !std::isinf(value)) [[unlikely]]
        RaiseOverflow();
    return single;
}

// 32-bit integer addition that raises the overflow error instead of wrapping.
inline std::int32_t AddInt32(std::int32_t a, std::int32_t b) {
    std::int32_t sum;
    if (__builtin_add_overflow(a, b, &sum)) [[unlikely]]
        RaiseOverflow();
    return sum;
}

}  // namespace rt
