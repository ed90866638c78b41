#include "platform/display/output/letterbox.h"

#include <gtest/gtest.h>

namespace {

TEST(LetterboxRect, FillsTheScreenWithTheFramesAspectCentred) {
    const struct {
        int width, height;
        SDL_Rect expected;
    } screens[] = {
        {640, 480, {0, 0, 640, 480}},      // the frame's own size
        {1920, 1080, {240, 0, 1440, 1080}}, // wider: bars left and right
        {1280, 1024, {0, 32, 1280, 960}},   // narrower: bars above and below
        {1024, 768, {0, 0, 1024, 768}},     // the same aspect, larger
        {320, 240, {0, 0, 320, 240}},       // smaller
        {641, 480, {0, 0, 640, 480}},       // a pixel wider: the odd pixel stays black
        {1920, 1001, {292, 0, 1335, 1001}}, // 1334.67 wide rounds to the nearer pixel
        {1001, 1024, {0, 136, 1001, 751}},  // 750.75 high, likewise
    };
    for (const auto& screen : screens) {
        const SDL_Rect rect = display::LetterboxRect(640, 480, screen.width, screen.height);
        EXPECT_TRUE(rect.x == screen.expected.x && rect.y == screen.expected.y && rect.w == screen.expected.w &&
                    rect.h == screen.expected.h)
            << screen.width << "x" << screen.height << " gave " << rect.x << "," << rect.y << " " << rect.w << "x"
            << rect.h;
    }
}

}  // namespace
