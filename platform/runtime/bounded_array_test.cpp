/*
 * Checks that a BoundedArray accepts both of its bounds and rejects the first index past each.
 */
#include "platform/runtime/bounded_array.h"

#include <gtest/gtest.h>

#include "platform/runtime/error_trap.h"

namespace {

TEST(BoundedArray, IndexOutsideBoundsRaisesSubscriptError) {
    // Both bounds are valid indices, so 0 to 80 makes 81 elements.
    rt::BoundedArray<int, 0, 80> values;
    values(0) = 1;
    values(80) = 2;
    EXPECT_EQ(values(80), 2);
    EXPECT_EQ(rt::RunStep([&] { values(81); }).number, rt::ErrSubscriptOutOfRange);
    EXPECT_EQ(rt::RunStep([&] { values(-1); }).number, rt::ErrSubscriptOutOfRange);
}

}  // namespace
