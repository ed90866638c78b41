#include "platform/geometry/twips.h"

#include <gtest/gtest.h>

namespace {

TEST(TwipsToPixels, RoundsToTheNearestPixel) {
    struct Case {
        int twips;
        int pixels;
    };
    // 15 twips make a pixel; a length between two pixels goes to the nearer one.
    for (const Case c : {Case{0, 0}, Case{7, 0}, Case{8, 1}, Case{15, 1}, Case{22, 1}, Case{23, 2}, Case{3944, 263},
                         Case{3945, 263}, Case{3952, 263}, Case{3953, 264}, Case{-7, 0}, Case{-8, -1}, Case{-23, -2}}) {
        EXPECT_EQ(geometry::TwipsToPixels(c.twips), c.pixels) << c.twips << " twips";
    }
}

}  // namespace
