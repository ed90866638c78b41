#include "platform/runtime/conversions.h"

#include <cmath>
#include <limits>

#include "platform/runtime/runtime_error.h"

namespace rt {
namespace {

// Rounds half to even without depending on the floating-point environment's rounding mode.
double RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) return floor + 1.0;
    if (fraction < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

template <typename Int>
Int RoundTo(double value) {
    if (std::isnan(value)) Raise(ErrOverflow, "Overflow");
    const double rounded = RoundHalfToEven(value);
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
        Raise(ErrOverflow, "Overflow");
    }
    return static_cast<Int>(rounded);
}

}  // namespace

std::int32_t RoundToInt32(double value) { return RoundTo<std::int32_t>(value); }
std::int16_t RoundToInt16(double value) { return RoundTo<std::int16_t>(value); }

float ToSingle(double value) {
    const float single = static_cast<float>(value);
    if (std::isinf(single) && !std::isinf(value)) Raise(ErrOverflow, "Overflow");
    if (std::isnan(value)) Raise(ErrOverflow, "Overflow");
    return single;
}

std::int32_t AddInt32(std::int32_t a, std::int32_t b) {
    std::int32_t sum;
    if (__builtin_add_overflow(a, b, &sum)) Raise(ErrOverflow, "Overflow");
    return sum;
}

}  // namespace rt
