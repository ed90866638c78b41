// The snowflake field: moving the flakes, their sway, edges and touches.

#include "platform/runtime/conversions.h"
#include "snowfall/form1.h"

void Form1::MoveSnowflake() {
    const std::int16_t count = lNumberOfsnowflakes;
    for (std::int16_t i = 1; i <= count; ++i) {
        Flakes(i).PosX = rt::ToSingle(Flakes(i).PosX + (static_cast<double>(TimeElapsed) * Flakes(i).SpeedX) / 30);
        Flakes(i).PosY = rt::ToSingle(Flakes(i).PosY + (static_cast<double>(TimeElapsed) * Flakes(i).SpeedY) / 30);
        CheckBound(i);
    }
}

RECT Form1::REC(double X, double Y, double x1, double y1) {
    return RECT{rt::RoundToInt32(X), rt::RoundToInt32(Y), rt::RoundToInt32(x1), rt::RoundToInt32(y1)};
}

std::int32_t Form1::CheckCollision(const RECT& re1, const RECT& re2, float& IntersectX, float& IntersectY) {
    RECT I;
    const std::int32_t result = IntersectRect(I, re1, re2);
    if (result > 0) {
        IntersectX = rt::ToSingle(static_cast<double>(rt::AddInt32(I.left, I.right)) / 2 - re1.left);
        IntersectY = rt::ToSingle(static_cast<double>(rt::AddInt32(I.top, I.bottom)) / 2 - re1.top);
    }
    return result;
}

// The parameter is a flake's index; it bears the name of the flake picture's surface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
void Form1::CheckBound(std::int16_t& snowflake) {
    float ix = 0;
    float iy = 0;
    const std::int32_t k = snowflake;
    Flakes(k).HitRect = REC(Flakes(k).PosX, Flakes(k).PosY, rt::ToSingle(Flakes(k).PosX + 2.0),
                            rt::ToSingle(Flakes(k).PosY + 2.0));

    // Sway: each draw that rounds to 1 negates the speed. Counting the negations and applying
    // their parity once gives the same value without a branch on random data in the loop.
    bool negate = false;
    const std::int16_t swayCount = lNumberOfsnowflakes;
    for (std::int32_t n = 1; n <= swayCount; ++n) {
        negate ^= rt::RoundToInt16(random_.Next()) > 0;
    }
    if (negate) Flakes(k).SpeedX = -Flakes(k).SpeedX;
    if (Flakes(k).PosX < 5) Flakes(k).SpeedX = -Flakes(k).SpeedX;
    if (Flakes(k).PosX > 635) Flakes(k).SpeedX = -Flakes(k).SpeedX;
    if (Flakes(k).PosY > 440) Flakes(k).PosY = 5;

    const std::int16_t scanCount = lNumberOfsnowflakes;
    for (std::int32_t j = 1; j <= scanCount; ++j) {
        if (j == k) continue;
        Flakes(j).HitRect = REC(Flakes(j).PosX, Flakes(j).PosY, rt::ToSingle(Flakes(j).PosX + 1.0),
                                static_cast<double>(Flakes(j).PosY) + 0.5);
        if (CheckCollision(Flakes(j).HitRect, Flakes(k).HitRect, ix, iy) > 0) {
            Flakes(k).SpeedX = 0;
            Flakes(k).SpeedY = 1.0f;
        }
    }
}
#pragma GCC diagnostic pop
