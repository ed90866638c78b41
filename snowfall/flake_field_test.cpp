// The snowflake field: boxes from ties-to-even conversions, the sway and edge rules, the bottom
// wrap, the touch rule, the precision of the move, and the errors of the runtime's checks.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/runtime/error_trap.h"
#include "platform/runtime/runtime_error.h"
#include "snowfall/flake_field.h"
#include "snowfall/form1.h"
#include "snowfall/testing/scripted_platform.h"

namespace {

constexpr float Drift = 0.1f;
constexpr float DriftDown = 0.3f;

class FlakeFieldTest : public testing::Test {
protected:
    FlakeFieldTest() { services.random = &random; }

    Flake& Place(std::int32_t index, float x, float y, float speedX = Drift, float speedY = DriftDown) {
        Flake& flake = form.Flakes(index);
        flake.PosX = x;
        flake.PosY = y;
        flake.SpeedX = speedX;
        flake.SpeedY = speedY;
        return flake;
    }
    void CheckBound(std::int16_t index) { form.CheckBound(index); }

    // Draws of 0.25 round to 0: no sway unless a test asks for one.
    snowfall::testing::ScriptedRandom random{{0.25f}};
    Form1Services services;
    Form1 form{(services.random = &random, services)};
};

TEST_F(FlakeFieldTest, TheOwnBoxIsTwoByTwoFromThePositionAfterTheMove) {
    form.lNumberOfsnowflakes = 1;
    Place(1, 10.5f, 20.5f);
    CheckBound(1);
    EXPECT_EQ(form.Flakes(1).HitRect, (RECT{10, 20, 12, 22})) << "10.5 and 20.5 go to the even 10 and 20";
    Place(1, 11.5f, 21.5f);
    CheckBound(1);
    EXPECT_EQ(form.Flakes(1).HitRect, (RECT{12, 22, 14, 24}));
}

TEST_F(FlakeFieldTest, OtherBoxesComeFromTiesToEvenAndAreOftenEmpty) {
    const struct {
        float x, y;
        RECT box;
    } cases[] = {
        {200, 100.75f, {200, 101, 201, 101}},  // fraction above one half: empty
        {200, 100, {200, 100, 201, 100}},      // even integer: 100.5 goes to 100, empty
        {200, 101, {200, 101, 201, 102}},      // odd integer: 101.5 goes to 102
        {200, 100.25f, {200, 100, 201, 101}},
        {101.5f, 50, {102, 50, 102, 50}},                 // 101.5 and 102.5 both go to 102
        {100.5f, 51, {100, 51, 102, 52}},                 // 100.5 to 100, 101.5 to 102: two wide
        {1e9f, 101, {1000000000, 101, 1000000000, 102}},  // far out, built with every check: 1e9 + 1 is 1e9 as a single
    };
    // Seven flakes at the case's position: the scan builds some boxes four at a time.
    form.lNumberOfsnowflakes = 8;
    for (const auto& c : cases) {
        Place(1, 500, 300);
        for (std::int32_t i = 2; i <= 8; ++i) Place(i, c.x, c.y);
        CheckBound(1);
        for (std::int32_t i = 2; i <= 8; ++i)
            EXPECT_EQ(form.Flakes(i).HitRect, c.box) << c.x << "," << c.y << " flake " << i;
        EXPECT_EQ(form.Flakes(1).SpeedY, DriftDown) << "far apart: no touch";
    }
}

TEST_F(FlakeFieldTest, OtherBoxesOverlappingTheOwnBoxTouchItUnlessEmpty) {
    const struct {
        float x, y;
        bool touches;
    } cases[] = {
        {101.5f, 50.25f, false},   // (102, 50, 102, 51): empty, though its left lies inside (101, 50, 103, 52)
        {101.25f, 50.75f, false},  // (101, 51, 102, 51): empty the other way
        {101.25f, 51.25f, true},   // (101, 51, 102, 52)
        {102.75f, 51.25f, false},  // (103, 51, 104, 52): just beside
    };
    form.lNumberOfsnowflakes = 8;
    for (const auto& c : cases) {
        Place(1, 101, 50);
        for (std::int32_t i = 2; i <= 8; ++i) Place(i, c.x, c.y);  // some boxes built four at a time
        CheckBound(1);
        EXPECT_EQ(form.Flakes(1).SpeedY, c.touches ? 1.0f : DriftDown) << c.x << "," << c.y;
    }
}

TEST_F(FlakeFieldTest, SideEdgesNegateOnlyBeyondFiveAnd635) {
    const struct {
        float x;
        float speedAfter;
    } cases[] = {{5, Drift}, {4.9999f, -Drift}, {635, Drift}, {635.0001f, -Drift}, {-40, -Drift}, {700, -Drift}};
    form.lNumberOfsnowflakes = 1;
    for (const auto& c : cases) {
        Place(1, c.x, 100);
        CheckBound(1);
        EXPECT_EQ(form.Flakes(1).SpeedX, c.speedAfter) << c.x;
    }
}

TEST_F(FlakeFieldTest, PassingTheBottomWrapsToFiveButTheTouchTestUsesThePreWrapBox) {
    form.lNumberOfsnowflakes = 1;
    Place(1, 300, 440);
    CheckBound(1);
    EXPECT_EQ(form.Flakes(1).PosY, 440.0f) << "exactly 440 stays";

    form.lNumberOfsnowflakes = 2;
    Place(1, 300, 440.0001f);
    Place(2, 300.25f, 440.25f);  // its other box (300, 440, 301, 441) lies in flake 1's box before the wrap
    CheckBound(1);
    EXPECT_EQ(form.Flakes(1).PosY, 5.0f);
    EXPECT_EQ(form.Flakes(1).PosX, 300.0f);
    EXPECT_EQ(form.Flakes(1).HitRect, (RECT{300, 440, 302, 442})) << "not rebuilt after the wrap";
    EXPECT_EQ(form.Flakes(1).SpeedX, 0.0f) << "touched with the pre-wrap box: falling";
    EXPECT_EQ(form.Flakes(1).SpeedY, 1.0f);
}

TEST_F(FlakeFieldTest, OnlyTheFlakeUnderTestFallsWhenTwoTouch) {
    form.lNumberOfsnowflakes = 2;
    Place(1, 100.25f, 50.25f);
    Place(2, 100.25f, 50.25f);
    CheckBound(1);
    EXPECT_EQ(form.Flakes(2).HitRect, (RECT{100, 50, 101, 51}));
    EXPECT_EQ(form.Flakes(1).SpeedX, 0.0f);
    EXPECT_EQ(form.Flakes(1).SpeedY, 1.0f);
    EXPECT_EQ(form.Flakes(2).SpeedX, Drift) << "the other flake changes only in its own call";
    EXPECT_EQ(form.Flakes(2).SpeedY, DriftDown);
    CheckBound(2);
    EXPECT_EQ(form.Flakes(2).SpeedX, 0.0f);
    EXPECT_EQ(form.Flakes(2).SpeedY, 1.0f);
}

TEST_F(FlakeFieldTest, EachCallDrawsNValuesAndEachDrawAboveOneHalfNegates) {
    const struct {
        std::vector<float> draws;
        float speedAfter;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f}, Drift},           // one half rounds to 0: no sway
        {{0.5000001f, 0.25f, 0.25f}, -Drift},  // just above: one negation
        {{0.75f, 0.99f, 0.25f}, Drift},        // two negations cancel
        {{0.75f, 0.99f, 0.6f}, -Drift},
    };
    form.lNumberOfsnowflakes = 3;
    for (const auto& c : cases) {
        random = snowfall::testing::ScriptedRandom(c.draws);
        Place(1, 100, 100);
        Place(2, 300, 100);
        Place(3, 500, 100);
        CheckBound(1);
        EXPECT_EQ(random.draws, 3u);
        EXPECT_EQ(form.Flakes(1).SpeedX, c.speedAfter) << c.draws[0] << " " << c.draws[1] << " " << c.draws[2];
    }
}

TEST_F(FlakeFieldTest, AFallingFlakeStaysFallingThroughSwaysEdgesAndHits) {
    random = snowfall::testing::ScriptedRandom({0.9f});
    form.lNumberOfsnowflakes = 2;
    Place(1, 2, 100.25f, 0, 1.0f);
    Place(2, 2, 100.25f, 0, 1.0f);
    for (int frame = 0; frame < 3; ++frame) {
        form.TimeElapsed = 30;
        form.MoveSnowflake();
    }
    for (std::int32_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(form.Flakes(i).SpeedX, 0.0f);
        EXPECT_EQ(form.Flakes(i).SpeedY, 1.0f);
        EXPECT_EQ(form.Flakes(i).PosY, 103.25f) << "one pixel per 30 ms";
    }
}

TEST_F(FlakeFieldTest, WithNoTimeElapsedNothingMovesYetEveryCallDrawsAndScans) {
    form.lNumberOfsnowflakes = 80;
    for (std::int32_t i = 1; i <= 80; ++i) Place(i, 7.0f * i, 390.0f + i);  // flakes 51 to 80 lie below 440
    form.TimeElapsed = 0;
    form.MoveSnowflake();
    EXPECT_EQ(random.draws, 80u * 80u);
    for (std::int32_t i = 1; i <= 80; ++i) {
        EXPECT_EQ(form.Flakes(i).PosX, 7.0f * i);
        EXPECT_EQ(form.Flakes(i).PosY, i <= 50 ? 390.0f + i : 5.0f) << i;
    }
    // The last flake holds its own box from before its wrap; every other one the box built for
    // it in the last scan.
    EXPECT_EQ(form.Flakes(80).HitRect, (RECT{560, 470, 562, 472}));
    EXPECT_EQ(form.Flakes(3).HitRect, (RECT{21, 393, 22, 394}));
    EXPECT_EQ(form.Flakes(60).HitRect, (RECT{420, 5, 421, 6}));
    const Flake& unused = form.Flakes(0);
    EXPECT_TRUE(unused.PosX == 0 && unused.PosY == 0 && unused.SpeedX == 0 && unused.SpeedY == 0 &&
                unused.HitRect == RECT{})
        << "index 0 is never touched";
}

TEST_F(FlakeFieldTest, TheMoveSumsInDoublePrecisionAndRoundsOnlyTheResult) {
    // Positions where single-precision steps would land on a neighbouring single.
    form.lNumberOfsnowflakes = 1;
    Place(1, 300, 5.08159924f, 0, 1.0f);
    form.TimeElapsed = 22;
    form.MoveSnowflake();
    EXPECT_EQ(form.Flakes(1).PosY, 5.81493235f) << "single-precision steps give 5.81493282";

    Place(1, 0.786112249f, 100, -Drift, DriftDown);
    form.TimeElapsed = 9;
    form.MoveSnowflake();
    EXPECT_EQ(form.Flakes(1).PosX, 0.756112278f) << "single-precision steps give 0.756112218";
}

TEST_F(FlakeFieldTest, CheckCollisionGivesTheOverlapsCentreOrLeavesItsOutputsAlone) {
    float x = 7, y = 7;
    EXPECT_GT(snowfall::CheckCollision({10, 10, 12, 12}, {11, 11, 13, 13}, x, y), 0);
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(y, 1.5f);
    x = y = 7;
    EXPECT_EQ(snowfall::CheckCollision({100, 100, 101, 100}, {0, 0, 200, 200}, x, y), 0);
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(y, 7.0f);
}

TEST_F(FlakeFieldTest, OverflowsAndIndexesOutOfRangeRaiseTheRuntimesErrors) {
    float x = 0, y = 0;
    EXPECT_EQ(rt::RunStep([&] {
                  snowfall::CheckCollision({2147483000, 0, 2147483647, 10}, {2147483600, 0, 2147483647, 10}, x, y);
              }).number,
              rt::ErrOverflow)
        << "left + right beyond 32 bits";
    EXPECT_EQ(snowfall::REC(0, 0, 0, 0), RECT{});
    EXPECT_EQ(rt::RunStep([] { snowfall::REC(3e9, 0, 0, 0); }).number, rt::ErrOverflow);

    Place(1, 3e9f, 100);  // a position too far out for a box
    form.lNumberOfsnowflakes = 1;
    EXPECT_EQ(rt::RunStep([&] { form.MoveSnowflake(); }).number, rt::ErrOverflow);

    form.lNumberOfsnowflakes = 81;
    Place(1, 100, 100);
    EXPECT_EQ(rt::RunStep([&] { form.MoveSnowflake(); }).number, rt::ErrSubscriptOutOfRange);
}

}  // namespace
