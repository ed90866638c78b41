/*
 * Draws small synthetic RGB565 frames into memory surfaces, runs them through the scaler and reads
 * the target's pixels back, so no window is needed. Make builds the surfaces and At reads or
 * writes single pixels in them. The enlarging and same-size tests compare exact colours, while the
 * shrinking ones compare summed light, or a partial copy with a full one byte for byte. The last
 * test checks the placement arithmetic alone, from a table of screen sizes.
 */
#include "platform/display/output/frame_scaler.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/display/pictures/surface_ptr.h"

namespace {

using Surface = display::SurfacePtr;

// `fill` is a raw value in the surface's own format: white is 0xFFFF in RGB565 but 0xFFFFFFFF in
// ARGB8888.
Surface Make(int width, int height, Uint32 format, Uint32 fill) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, format));
    SDL_FillRect(surface.get(), nullptr, fill);
    return surface;
}

template <typename Pixel>
Pixel& At(SDL_Surface& surface, int x, int y) {
    // The pitch counts bytes, so the row is found on a byte pointer before the cast; `Pixel` must
    // have the size of the surface's pixels.
    return reinterpret_cast<Pixel*>(static_cast<std::uint8_t*>(surface.pixels) + y * surface.pitch)[x];
}

TEST(FrameScaler, ScalesToThePlacementByTheNearestPixelAndLeavesTheRestAlone) {
    Surface frame = Make(4, 2, SDL_PIXELFORMAT_RGB565, 0);
    const std::uint16_t colours[2][4] = {{0xF800, 0x07E0, 0x001F, 0xFFFF}, {0x0000, 0x8410, 0xF81F, 0x07FF}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) At<std::uint16_t>(*frame, x, y) = colours[y][x];
    }
    // The expected colours all have alpha 0xFF, so this value cannot be mistaken for a converted
    // pixel, and a write outside the placement shows.
    constexpr Uint32 untouched = 0x12345678;
    Surface target = Make(10, 8, SDL_PIXELFORMAT_ARGB8888, untouched);
    const SDL_Rect placement{1, 2, 8, 4};
    const SDL_Rect shown = display::FrameScaler(4, 2, placement, *target->format).Copy(*frame, *target, {0, 0, 4, 2});
    EXPECT_TRUE(shown.x == 1 && shown.y == 2 && shown.w == 8 && shown.h == 4);

    // Narrow channels widen by repeating their high bits: in 0x8410 the 5-bit 16 becomes 0x84 and
    // the 6-bit 32 becomes 0x82, hence the slightly uneven grey.
    const Uint32 expected[2][4] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF},
                                   {0xFF000000, 0xFF848284, 0xFFFF00FF, 0xFF00FFFF}};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 1 && x < 9 && y >= 2 && y < 6;
            // Each source pixel fills 2 x 2 target pixels: (5, 4) lies inside and reads
            // expected[1][2], which is 0xFFFF00FF.
            const Uint32 wanted = inside ? expected[(y - 2) / 2][(x - 1) / 2] : untouched;
            EXPECT_EQ(At<Uint32>(*target, x, y), wanted) << x << "," << y;
        }
    }
}

TEST(FrameScaler, ConvertsToOther16BitFormats) {
    Surface frame = Make(4, 1, SDL_PIXELFORMAT_RGB565, 0);
    const std::uint16_t rgb565[] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    for (int x = 0; x < 4; ++x) At<std::uint16_t>(*frame, x, 0) = rgb565[x];
    Surface target = Make(4, 1, SDL_PIXELFORMAT_RGB555, 0);
    display::FrameScaler(4, 1, SDL_Rect{0, 0, 4, 1}, *target->format).Copy(*frame, *target, {0, 0, 4, 1});
    // Red moves down one bit (0xF800 to 0x7C00) and green loses its lowest of six bits (0x07E0 to
    // 0x03E0); blue stays.
    const std::uint16_t rgb555[] = {0x7C00, 0x03E0, 0x001F, 0x7FFF};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At<std::uint16_t>(*target, x, 0), rgb555[x]) << x;
}

TEST(FrameScaler, CopiesOnlyThePartAskedForAndSaysWhereItLanded) {
    Surface frame = Make(4, 4, SDL_PIXELFORMAT_RGB565, 0xFFFF);
    Surface target = Make(12, 12, SDL_PIXELFORMAT_ARGB8888, 0);
    const display::FrameScaler scaler(4, 4, SDL_Rect{0, 0, 12, 12}, *target->format);
    // At three times the size, column 1 lands at 3 and row 2 at 6, and the 2 x 1 part becomes 6 x
    // 3.
    const SDL_Rect shown = scaler.Copy(*frame, *target, {1, 2, 2, 1});
    EXPECT_TRUE(shown.x == 3 && shown.y == 6 && shown.w == 6 && shown.h == 3)
        << shown.x << "," << shown.y << " " << shown.w << "x" << shown.h;
    // The whole frame is white and the target began at 0, so copying anything beyond the part
    // would raise this count above 18.
    int white = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) white += At<Uint32>(*target, x, y) == 0xFFFFFFFF;
    }
    EXPECT_EQ(white, 6 * 3);

    // Each target pixel covers 2 x 2 source pixels. Columns 1 and 2 fall into different pairs, so
    // two target columns are touched; row 1 falls into the first pair only.
    const display::FrameScaler shrinking(4, 4, SDL_Rect{0, 0, 2, 2}, *target->format);
    const SDL_Rect covering = shrinking.Copy(*frame, *target, {1, 1, 2, 1});
    EXPECT_TRUE(covering.x == 0 && covering.y == 0 && covering.w == 2 && covering.h == 1)
        << "the pixels whose sources the part meets: " << covering.x << "," << covering.y << " " << covering.w << "x"
        << covering.h;
}

// The brightness a target of 4 bytes a pixel shows in `area`, summed over its channels.
long Brightness(SDL_Surface& target, const SDL_Rect& area) {
    long sum = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Uint32 pixel = At<Uint32>(target, x, y);
            // Alpha is left out, so opaque black adds nothing and a white pixel adds 765.
            sum += (pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF);
        }
    }
    return sum;
}

// On a 320 x 240 screen a 7 x 7 flake covers some 3.5 x 3.5 pixels: taken by the nearest pixel it
// showed as 3 x 3, 4 x 4 or bars between as it moved; by the mean it keeps its light and its size
// at every position.
TEST(FrameScaler, ShrinkingKeepsASmallFlakeWholeWhereverItIs) {
    Surface target = Make(320, 240, SDL_PIXELFORMAT_ARGB8888, 0);
    const display::FrameScaler scaler(640, 480, SDL_Rect{0, 0, 320, 240}, *target->format);
    long first = -1;
    // Even and odd offsets meet the 2 x 2 source blocks differently: at 100 the flake fills three
    // columns and half of a fourth, at 101 the half column comes first.
    for (int offset = 0; offset < 4; ++offset) {
        Surface frame = Make(640, 480, SDL_PIXELFORMAT_RGB565, 0);
        const SDL_Rect flake{100 + offset, 100 + offset, 7, 7};
        SDL_FillRect(frame.get(), &flake, 0xFFFF);
        SDL_FillRect(target.get(), nullptr, 0);
        scaler.Copy(*frame, *target, SDL_Rect{0, 0, 640, 480});
        const long light = Brightness(*target, {40, 40, 40, 40});
        // The light at offset 0 is the reference for the other offsets; the 2% allowance leaves
        // room for rounding in the means.
        if (first < 0) first = light;
        EXPECT_NEAR(light, first, first / 50) << "the flake's light at offset " << offset;
        EXPECT_EQ(Brightness(*target, {40, 40, 40, 40}) - Brightness(*target, {50 + offset / 2, 50 + offset / 2, 5, 5}),
                  0)
            << "all of it within 5 x 5 pixels at offset " << offset;
        int lit = 0;
        for (int y = 45; y < 60; ++y) {
            // The copy writes the frame's black as opaque 0xFF000000, so that value, not 0, marks
            // an unlit pixel.
            for (int x = 45; x < 60; ++x) lit += At<Uint32>(*target, x, y) != 0xFF000000u;
        }
        EXPECT_GE(lit, 9) << "never a dot or a bar, at offset " << offset;
    }
}

// What a part's copy shows on a smaller screen is what a copy of the whole frame shows there.
TEST(FrameScaler, ShrinkingAPartGivesTheSamePixelsAsShrinkingTheWholeFrame) {
    // The ratios are exactly 2, about 2.13 and just over 3, so the source spans are also tried at
    // uneven widths and with a shifted placement.
    for (const SDL_Rect placement : {SDL_Rect{0, 0, 320, 240}, SDL_Rect{10, 0, 300, 225}, SDL_Rect{0, 3, 213, 160}}) {
        Surface before = Make(640, 480, SDL_PIXELFORMAT_RGB565, 0x1234);
        Surface after = Make(640, 480, SDL_PIXELFORMAT_RGB565, 0x1234);
        const SDL_Rect changed{97, 201, 31, 17};
        SDL_FillRect(after.get(), &changed, 0xF81F);
        Surface byPart = Make(320, 240, SDL_PIXELFORMAT_ARGB8888, 0);
        Surface whole = Make(320, 240, SDL_PIXELFORMAT_ARGB8888, 0);
        const display::FrameScaler scaler(640, 480, placement, *byPart->format);
        scaler.Copy(*before, *byPart, SDL_Rect{0, 0, 640, 480});
        // Only the changed part goes over the old picture; if the scaler left out a target pixel
        // that the part merely touches, a stale edge would remain.
        scaler.Copy(*after, *byPart, changed);
        scaler.Copy(*after, *whole, SDL_Rect{0, 0, 640, 480});
        // Both targets began at 0, so the comparison also covers the pixels outside the placement.
        EXPECT_EQ(std::memcmp(byPart->pixels, whole->pixels, static_cast<std::size_t>(whole->pitch * whole->h)), 0)
            << placement.w << "x" << placement.h;
    }
}

TEST(LetterboxRect, FillsTheScreenWithTheFramesAspectCentred) {
    const struct {
        int width, height;
        SDL_Rect expected;
    } screens[] = {
        {640, 480, {0, 0, 640, 480}},        // the frame's own size
        {1920, 1080, {240, 0, 1440, 1080}},  // wider: bars left and right
        {1280, 1024, {0, 32, 1280, 960}},    // narrower: bars above and below
        {1024, 768, {0, 0, 1024, 768}},      // the same aspect, larger
        {320, 240, {0, 0, 320, 240}},        // smaller
        {641, 480, {0, 0, 640, 480}},        // a pixel wider: the odd pixel stays black
        {1920, 1001, {292, 0, 1335, 1001}},  // 1334.67 wide rounds to the nearer pixel
        {1001, 1024, {0, 136, 1001, 751}},   // 750.75 high, likewise
    };
    // An odd remainder goes right or below: 1920 - 1335 leaves 585, so the left bar has 292 pixels
    // and the right one 293.
    for (const auto& screen : screens) {
        const SDL_Rect rect = display::LetterboxRect(640, 480, screen.width, screen.height);
        EXPECT_TRUE(rect.x == screen.expected.x && rect.y == screen.expected.y && rect.w == screen.expected.w &&
                    rect.h == screen.expected.h)
            << screen.width << "x" << screen.height << " gave " << rect.x << "," << rect.y << " " << rect.w << "x"
            << rect.h;
    }
}

}  // namespace
