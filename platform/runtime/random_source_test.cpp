#include "platform/runtime/random_source.h"

#include <gtest/gtest.h>

namespace {

TEST(UniformRandomSource, DrawsInHalfOpenUnitIntervalAndCoversIt) {
    rt::UniformRandomSource random;
    random.Seed(12345.5f);
    float lowest = 1.0f, highest = 0.0f;
    int aboveHalf = 0;
    constexpr int draws = 200000;
    for (int i = 0; i < draws; ++i) {
        const float r = random.Next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        aboveHalf += r > 0.5f;
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_NEAR(aboveHalf, draws / 2, draws / 100);
}

TEST(UniformRandomSource, SameSeedSameSequenceOtherSeedOtherSequence) {
    rt::UniformRandomSource a, b, c;
    a.Seed(3600.25f);
    b.Seed(3600.25f);
    c.Seed(3600.5f);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const float fromA = a.Next();
        EXPECT_EQ(fromA, b.Next());
        differences += fromA != c.Next();
    }
    EXPECT_GT(differences, 90);
}

TEST(SecondsSinceMidnight, IsWithinOneDay) {
    const float seconds = rt::SecondsSinceMidnight();
    EXPECT_GE(seconds, 0.0f);
    EXPECT_LT(seconds, 86401.0f);
}

}  // namespace
