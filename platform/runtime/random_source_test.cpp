#include "platform/runtime/random_source.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <span>
#include <string>
#include <vector>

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

// A source that keeps only the default of NextValues.
class CountingSource final : public rt::RandomSource {
public:
    void Seed(float) override {}
    float Next() override { return static_cast<float>(++count) / 1024; }
    int count = 0;
};

TEST(RandomSource, NextValuesContinuesTheSequenceOfNext) {
    rt::UniformRandomSource batched, single;
    batched.Seed(100.5f);
    single.Seed(100.5f);
    CountingSource counting;
    std::vector<float> values(37);
    for (int round = 0; round < 3; ++round) {
        batched.NextValues(values);
        for (float value : values) EXPECT_EQ(value, single.Next());
        EXPECT_EQ(batched.Next(), single.Next()) << "Next goes on after the batch";
        counting.NextValues(std::span(values).first(5));
        EXPECT_EQ(values[4], static_cast<float>(6 * round + 5) / 1024);
        counting.Next();
    }
}

// The local time of day of `when` in seconds, in a zone `offset` east of UTC, found from the
// seconds since the epoch alone.
double LocalSecondsOfDay(std::chrono::system_clock::time_point when, std::chrono::seconds offset) {
    const double seconds = std::chrono::duration<double>(when.time_since_epoch() + offset).count();
    return std::fmod(seconds, 86400.0);
}

TEST(SecondsSinceMidnight, IsTheLocalTimeOfDayWithItsFraction) {
    // A zone five and a half hours east of UTC, so that neither UTC nor whole hours pass for it.
    const char* zone = std::getenv("TZ");
    const std::string savedZone = zone ? zone : "";
    setenv("TZ", "<+0530>-5:30", 1);
    tzset();
    constexpr std::chrono::seconds offset = std::chrono::hours(5) + std::chrono::minutes(30);

    const double before = LocalSecondsOfDay(std::chrono::system_clock::now(), offset);
    const float seconds = rt::SecondsSinceMidnight();
    const double after = LocalSecondsOfDay(std::chrono::system_clock::now(), offset);

    if (zone) {
        setenv("TZ", savedZone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    if (after < before) GTEST_SKIP() << "midnight passed during the call";
    // A single keeps about a hundredth of a second at the end of the day.
    EXPECT_GE(seconds, before - 0.01);
    EXPECT_LE(seconds, after + 0.01);
}

}  // namespace
