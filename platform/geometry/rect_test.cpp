/*
 * Runs IntersectRect over a table of rectangle pairs, each in both argument orders, and compares
 * the return value and the written rectangle with the expected ones.
 */
#include "platform/geometry/rect.h"

#include <gtest/gtest.h>

namespace {

struct IntersectCase {
    const char* name;
    RECT a;
    RECT b;
    std::int32_t expectedResult;
    RECT expected;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const IntersectCase& c, std::ostream* os) { *os << c.name; }

class IntersectRectTest : public testing::TestWithParam<IntersectCase> {};

TEST_P(IntersectRectTest, WritesOverlapOrZeros) {
    const auto& c = GetParam();
    // No case expects sevens, so a call that leaves the destination unwritten fails.
    RECT destination{7, 7, 7, 7};
    EXPECT_EQ(IntersectRect(destination, c.a, c.b), c.expectedResult);
    EXPECT_EQ(destination, c.expected);
    RECT swapped{7, 7, 7, 7};
    EXPECT_EQ(IntersectRect(swapped, c.b, c.a), c.expectedResult) << "symmetric";
    EXPECT_EQ(swapped, c.expected);
}

// In Overlap the larger lefts and tops give 11, 11 and the smaller rights and bottoms 12, 12.
// TouchingEdgesDoNotOverlap gets left 10 and right 10, which is empty because right is exclusive.
// An expected {} is all zeros through RECT's member defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntersectRectTest,
    testing::Values(IntersectCase{"Overlap", {10, 10, 12, 12}, {11, 11, 13, 13}, 1, {11, 11, 12, 12}},
                    IntersectCase{"Contained", {0, 0, 100, 100}, {10, 20, 30, 40}, 1, {10, 20, 30, 40}},
                    IntersectCase{"TouchingEdgesDoNotOverlap", {0, 0, 10, 10}, {10, 0, 20, 10}, 0, {}},
                    IntersectCase{"Disjoint", {0, 0, 5, 5}, {50, 50, 60, 60}, 0, {}},
                    IntersectCase{"EmptyByHeight", {100, 100, 101, 100}, {0, 0, 200, 200}, 0, {}},
                    IntersectCase{"EmptyByWidth", {101, 50, 101, 51}, {100, 50, 102, 52}, 0, {}},
                    IntersectCase{"Inverted", {20, 20, 10, 10}, {0, 0, 30, 30}, 0, {}},
                    IntersectCase{"NegativeCoordinates", {-10, -10, 5, 5}, {-20, -3, 0, 40}, 1, {-10, -3, 0, 5}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
