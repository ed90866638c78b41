/*
 * Checks the number conversions at their rounding ties and range limits, reading the number of a
 * raised error from what rt::RunStep returns.
 */
#include "platform/runtime/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/runtime/error_trap.h"

namespace {

using rt::ErrOverflow;

TEST(Conversions, RoundToNearestWithTiesToEven) {
    const struct {
        double in;
        std::int32_t out;
    } cases[] = {{0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {100.5, 100},
                 {101.5, 102},
                 {-0.5, 0},
                 {-1.5, -2},
                 {-2.5, -2},
                 {3.4999, 3},
                 {0.5000001, 1},
                 {-0.4999, 0},
                 {2147483647.0, 2147483647},
                 {-2147483648.0, -2147483648LL},
                 {2147483647.4, 2147483647},
                 {-2147483648.5, -2147483648LL}};
    // A tie goes to the even neighbour, so 1.5 and 2.5 both give 2, while 0.5000001 is past its
    // tie and gives 1.
    for (const auto& c : cases) EXPECT_EQ(rt::RoundToInt32(c.in), c.out) << c.in;
}

TEST(Conversions, OutOfRangeRaisesOverflow) {
    // 2147483647.5 is a tie whose even neighbour, 2147483648, lies outside the range. NaN compares
    // false with the lower limit, so it is rejected too.
    for (double value :
         {2147483647.5, 2147483648.0, -2147483648.6, 1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_EQ(rt::RunStep([&] { rt::RoundToInt32(value); }).number, ErrOverflow) << value;
    }
    EXPECT_EQ(rt::RunStep([] { rt::RoundToInt32(-2147483648.5); }).number, 0) << "rounds to even -2147483648";
}

TEST(Conversions, SingleRoundsToNearestAndOverflowsBeyondItsRange) {
    EXPECT_EQ(rt::ToSingle(0.1), 0.1f);
    // Floats just above 1 are about 1.2e-7 apart, so the added 1e-9 is rounded away.
    EXPECT_EQ(rt::ToSingle(1.0 + 1e-9), 1.0f);
    // The largest finite float is about 3.4e38, so this finite double has no single precision
    // value.
    EXPECT_EQ(rt::RunStep([] { rt::ToSingle(1e39); }).number, ErrOverflow);
    EXPECT_EQ(rt::RunStep([] { rt::ToSingle(-1e39); }).number, ErrOverflow);
}

TEST(Conversions, AddInt32RaisesOverflowInsteadOfWrapping) {
    EXPECT_EQ(rt::AddInt32(2147483646, 1), 2147483647);
    EXPECT_EQ(rt::RunStep([] { rt::AddInt32(2147483647, 1); }).number, ErrOverflow);
    // The minimum is written as a subtraction because 2147483648 does not fit an int, and the
    // minus sign would apply only after the literal.
    EXPECT_EQ(rt::RunStep([] { rt::AddInt32(-2147483647 - 1, -1); }).number, ErrOverflow);
}

}  // namespace
