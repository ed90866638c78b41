// The unchecked touch scan against the checked one, on the fields of a long run.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "platform/runtime/random_source.h"
#include "snowfall/form1.h"
#include "snowfall/testing/fixed_field.h"
#include "snowfall/touch_scan.h"

namespace {

// A drifting flake's speeds.
constexpr float Drift = 0.1f;
constexpr float DriftDown = 0.3f;

// The unchecked touch scan, which a frame runs wherever the field allows it, does what the checked
// scan does: over 10 000 frames of the real random source from a fixed seed, with frame times
// below one second, each flake's scan runs both ways on copies of the field after the frame, and
// the copies agree in every flake's box and speed.
TEST(TouchScans, TheUncheckedScanDoesWhatTheCheckedOneDoesOverTenThousandFrames) {
    rt::UniformRandomSource random;
    Form1Services services;
    services.random = &random;
    Form1 form(services);
    snowfall::testing::SeedFixedField(form, random);
    const std::int16_t count = form.lNumberOfsnowflakes;
    constexpr std::int32_t frameTimes[] = {16, 17, 17, 0, 33, 1, 250, 999, 16, 17, 50, 100};
    const auto same = [](const Flake& a, const Flake& b) {
        return a.PosX == b.PosX && a.PosY == b.PosY && a.SpeedX == b.SpeedX && a.SpeedY == b.SpeedY &&
               a.HitRect == b.HitRect;
    };
    int touches = 0;
    for (int frame = 0; frame < 10000; ++frame) {
        form.TimeElapsed = frameTimes[frame % std::size(frameTimes)];
        form.MoveSnowflake();
        ASSERT_TRUE(snowfall::ScansCannotFail(form.Flakes, count)) << "frame " << frame;
        for (std::int32_t k = 1; k <= count; ++k) {
            // Flake k drifting, so that a touch shows in its speed even if it falls already.
            snowfall::FlakeArray checked = form.Flakes;
            checked(k).SpeedX = Drift;
            checked(k).SpeedY = DriftDown;
            snowfall::FlakeArray unchecked = checked;
            snowfall::ScanForTouches(checked, k, count);
            snowfall::ScanForTouchesUnchecked(unchecked, k, count);
            for (std::int32_t i = 0; i <= count; ++i) {
                ASSERT_TRUE(same(checked(i), unchecked(i)))
                    << "frame " << frame << ", scan of flake " << k << ", flake " << i;
            }
            touches += checked(k).SpeedY == 1.0f;
        }
    }
    EXPECT_GT(touches, 10000) << "the scans met touches, not only misses";
}

}  // namespace
