/*
 * Checks the damage found between one fixed frame and variations of it, from lists of operations
 * alone with no drawing. Each case changes one thing or a few in the fixed frame and names the
 * rectangles expected, in the order FindDamage sorts them.
 */
#include "platform/display/frames/frame_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/display/pictures/picture_file.h"

namespace {

using display::DrawOperation;
using display::FrameRecord;

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Two surfaces of the same size, told apart only by their address, as DrawOperation::SameAs does.
const std::shared_ptr<const SDL_Surface> Picture = display::CreateScreenSurface(7, 7);
const std::shared_ptr<const SDL_Surface> OtherPicture = display::CreateScreenSurface(7, 7);

DrawOperation Copy(SDL_Rect area, const std::shared_ptr<const SDL_Surface>& picture = Picture) {
    DrawOperation copy;
    copy.area = area;
    copy.source = picture;
    return copy;
}

DrawOperation Fill(SDL_Rect area, std::uint32_t value) {
    DrawOperation fill;
    fill.area = area;
    fill.fillValue = value;
    return fill;
}

// Start makes the background operation 0, so the listed ones are paired from index 1 on. A
// different background damages the whole 64 x 48 frame, and all other damage merges into that.
FrameRecord Frame(std::vector<DrawOperation> operations, std::uint32_t background = 0) {
    FrameRecord record;
    record.Start(64, 48, background);
    for (auto& operation : operations) record.Append(operation);
    return record;
}

TEST(FindDamage, PairsTheOperationsInOrderAndMergesNearbyDamage) {
    // The two small copies are 33 pixels apart, so their damage stays separate until one moves
    // close. Moving the second to x 20 leaves a gap of 3 to the first: x 10 to 27 becomes one
    // rectangle 17 wide, while its old place at 50 stays alone. In the case with a copy fewer,
    // rows 5 to 12 and 20 to 27 are exactly 8 apart and do not merge.
    const FrameRecord shown =
        Frame({Copy({0, 30, 20, 10}), Copy({10, 5, 7, 7}), Copy({50, 6, 7, 7}), Fill({0, 40, 4, 4}, 9)});
    const struct {
        const char* what;
        FrameRecord next;
        std::vector<SDL_Rect> bands;
    } cases[] = {
        {"the same frame",
         Frame({Copy({0, 30, 20, 10}), Copy({10, 5, 7, 7}), Copy({50, 6, 7, 7}), Fill({0, 40, 4, 4}, 9)}),
         {}},
        {"a copy one row lower",
         Frame({Copy({0, 30, 20, 10}), Copy({10, 6, 7, 7}), Copy({50, 6, 7, 7}), Fill({0, 40, 4, 4}, 9)}),
         {{10, 5, 7, 8}}},
        {"two copies moved far apart: a rectangle each",
         Frame({Copy({0, 30, 20, 10}), Copy({11, 5, 7, 7}), Copy({50, 7, 7, 7}), Fill({0, 40, 4, 4}, 9)}),
         {{10, 5, 8, 7}, {50, 6, 7, 8}}},
        {"changes less than 8 pixels apart: one rectangle around them",
         Frame({Copy({0, 30, 20, 10}), Copy({10, 6, 7, 7}), Copy({20, 6, 7, 7}), Fill({0, 40, 4, 4}, 9)}),
         {{10, 5, 17, 8}, {50, 6, 7, 7}}},
        {"the same place from another picture of the same size",
         Frame({Copy({0, 30, 20, 10}, OtherPicture), Copy({10, 5, 7, 7}), Copy({50, 6, 7, 7}), Fill({0, 40, 4, 4}, 9)}),
         {{0, 30, 20, 10}}},
        {"another fill value",
         Frame({Copy({0, 30, 20, 10}), Copy({10, 5, 7, 7}), Copy({50, 6, 7, 7}), Fill({0, 40, 4, 4}, 8)}),
         {{0, 40, 4, 4}}},
        {"a copy fewer, and one in rows apart",
         Frame({Copy({0, 30, 20, 10}), Copy({10, 20, 7, 7}), Copy({50, 6, 7, 7})}),
         {{10, 5, 7, 7}, {10, 20, 7, 7}, {0, 40, 4, 4}}},
        {"another background",
         Frame({Copy({0, 30, 20, 10}), Copy({10, 5, 7, 7}), Copy({50, 6, 7, 7}), Fill({0, 40, 4, 4}, 9)}, 1),
         {{0, 0, 64, 48}}},
    };
    // Shared by all cases, which also checks that FindDamage empties it first.
    std::vector<SDL_Rect> bands;
    for (const auto& c : cases) {
        display::FindDamage(shown, c.next, bands);
        // Stops here on a wrong count, because the loop below indexes the expected list by the
        // size of the found one.
        ASSERT_EQ(bands.size(), c.bands.size()) << c.what;
        for (std::size_t i = 0; i < bands.size(); ++i) {
            EXPECT_TRUE(Same(bands[i], c.bands[i])) << c.what << ": band " << i << " is " << bands[i].x << ","
                                                    << bands[i].y << " " << bands[i].w << "x" << bands[i].h;
        }
    }
}

}  // namespace
