/*
 * Runs the scaler on frames of at most 4 x 4 pixels and checks the target's pixels and the
 * rectangle returned. The cases cover doubling with conversion to 32 bits, conversion between
 * 16-bit formats at the same size, and copying one part while enlarging or shrinking.
 */
#include "platform/display/frame_scaler.h"

#include <gtest/gtest.h>

#include "platform/display/surface_ptr.h"

namespace {

using Surface = display::SurfacePtr;

Surface Make(int width, int height, Uint32 format, Uint32 fill) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, format));
    SDL_FillRect(surface.get(), nullptr, fill);
    return surface;
}

// `Pixel` must have the size of the surface's pixels, as x counts in pixels while y steps by the
// pitch in bytes.
template <typename Pixel>
Pixel& At(SDL_Surface& surface, int x, int y) {
    return reinterpret_cast<Pixel*>(static_cast<std::uint8_t*>(surface.pixels) + y * surface.pitch)[x];
}

TEST(FrameScaler, ScalesToThePlacementByTheNearestPixelAndLeavesTheRestAlone) {
    Surface frame = Make(4, 2, SDL_PIXELFORMAT_RGB565, 0);
    const std::uint16_t colours[2][4] = {{0xF800, 0x07E0, 0x001F, 0xFFFF}, {0x0000, 0x8410, 0xF81F, 0x07FF}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) At<std::uint16_t>(*frame, x, y) = colours[y][x];
    }
    // Differs from the expected colours, so a write outside the placement shows up.
    constexpr Uint32 untouched = 0x12345678;
    Surface target = Make(10, 8, SDL_PIXELFORMAT_ARGB8888, untouched);
    const SDL_Rect placement{1, 2, 8, 4};
    const SDL_Rect shown = display::FrameScaler(4, 2, placement, *target->format).Copy(*frame, *target, {0, 0, 4, 2});
    EXPECT_TRUE(shown.x == 1 && shown.y == 2 && shown.w == 8 && shown.h == 4);

    // 0x8410 has red 16, green 32 and blue 16. Repeating the top bits gives 128 + 4 = 0x84 for red
    // and blue and 128 + 2 = 0x82 for green.
    const Uint32 expected[2][4] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF},
                                   {0xFF000000, 0xFF848284, 0xFFFF00FF, 0xFF00FFFF}};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 1 && x < 9 && y >= 2 && y < 6;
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
    // Green drops from 6 bits to 5, so 63 becomes 31, and red moves down one bit.
    const std::uint16_t rgb555[] = {0x7C00, 0x03E0, 0x001F, 0x7FFF};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At<std::uint16_t>(*target, x, 0), rgb555[x]) << x;
}

TEST(FrameScaler, CopiesOnlyThePartAskedForAndSaysWhereItLanded) {
    Surface frame = Make(4, 4, SDL_PIXELFORMAT_RGB565, 0xFFFF);
    Surface target = Make(12, 12, SDL_PIXELFORMAT_ARGB8888, 0);
    const display::FrameScaler scaler(4, 4, SDL_Rect{0, 0, 12, 12}, *target->format);
    const SDL_Rect shown = scaler.Copy(*frame, *target, {1, 2, 2, 1});
    // Each source pixel covers 3 x 3 target pixels, so source columns 1 and 2 land on columns 3 to
    // 8 and source row 2 on rows 6 to 8.
    EXPECT_TRUE(shown.x == 3 && shown.y == 6 && shown.w == 6 && shown.h == 3) << shown.x << "," << shown.y << " "
                                                                               << shown.w << "x" << shown.h;
    int white = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) white += At<Uint32>(*target, x, y) == 0xFFFFFFFF;
    }
    // The frame is white all over, so a larger count would mean that pixels outside the part were
    // copied.
    EXPECT_EQ(white, 6 * 3);

    // Two target pixels over four source pixels sample indexes 1 and 3, from (2 * i + 1) * 4 / 4,
    // so source pixel 0 is skipped.
    const display::FrameScaler shrinking(4, 4, SDL_Rect{0, 0, 2, 2}, *target->format);
    const SDL_Rect nothing = shrinking.Copy(*frame, *target, {0, 0, 1, 1});
    EXPECT_EQ(nothing.w * nothing.h, 0) << "no pixel of the smaller screen samples that source pixel";
}

}  // namespace
