/*
 * Draws a few rectangles on one of two black 64 x 48 frames and checks the bands found, then
 * compares the same frames again to see that the first call made them equal.
 */
#include "platform/display/frame_changes.h"

#include <gtest/gtest.h>

#include "platform/display/surface_ptr.h"

namespace {

using Surface = display::SurfacePtr;

Surface Blank() { return Surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 16, SDL_PIXELFORMAT_RGB565)); }

void Fill(SDL_Surface& surface, SDL_Rect area, Uint32 value) { SDL_FillRect(&surface, &area, value); }

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(FindChangedBands, GivesOneRectanglePerRunOfChangedRowsAndUpdatesTheShownFrame) {
    Surface shown = Blank(), frame = Blank();
    SDL_FillRect(shown.get(), nullptr, 0);
    SDL_FillRect(frame.get(), nullptr, 0);
    Fill(*frame, {10, 5, 7, 7}, 0xFFFF);   // a flake
    Fill(*frame, {40, 8, 3, 2}, 0xF800);   // another in some of the same rows: one band
    Fill(*frame, {0, 30, 1, 1}, 0x001F);   // one pixel at the left edge
    Fill(*frame, {63, 47, 1, 1}, 0x07E0);  // one at the bottom right

    std::vector<SDL_Rect> bands;
    display::FindChangedBands(*frame, *shown, bands);
    ASSERT_EQ(bands.size(), 3u);
    // Columns 10 to 16 and 40 to 42 span 43 - 10 = 33, unchanged columns between them included;
    // rows 8 and 9 lie within rows 5 to 11, so the height stays 7.
    EXPECT_TRUE(Same(bands[0], {10, 5, 33, 7}));
    EXPECT_TRUE(Same(bands[1], {0, 30, 1, 1}));
    EXPECT_TRUE(Same(bands[2], {63, 47, 1, 1}));

    bands.clear();
    display::FindChangedBands(*frame, *shown, bands);
    EXPECT_TRUE(bands.empty()) << "the shown frame was brought up to date";
}

}  // namespace
