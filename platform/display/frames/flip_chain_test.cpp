// The flip chain and the surface rules on it, on SDL's dummy video driver: its desktop is 1024 x
// 768, so the 640 x 480 frame is shown scaled by 1.6.

#include "platform/display/frames/flip_chain.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "platform/display/output/frame_scaler.h"
#include "platform/display/pictures/picture_file.h"
#include "platform/display/testing/chain_on_screen.h"
#include "platform/display/testing/picture_folder.h"
#include "platform/display/testing/pixels.h"

namespace {

using display::testing::PixelAt;
using display::testing::SamePixels;

// Pixel values in RGB565, with red in the top five bits: 0xF800 is full red and nothing else,
// 0xFFFF has every bit set.
constexpr std::uint16_t White = 0xFFFF;
constexpr std::uint16_t Red = 0xF800;

// Gives each test a chain with its screen, and a folder to write pictures into. Primary and
// BackBuffer are references into screen, so screen has to stay declared before them. Tests draw on
// BackBuffer, then read the pixels back through screen.
class FlipChainTest : public testing::Test {
protected:
    // Counts by adding the comparison's 0 or 1 for each pixel. It reads the back buffer alone; a
    // test that wants the shown frame has to walk ShownPixels itself.
    int CountOf(std::uint16_t value) {
        const SDL_Surface& pixels = screen.BackBufferPixels();
        int count = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) count += PixelAt(pixels, x, y) == value;
        }
        return count;
    }

    // The colour is written as 0xRRGGBB and becomes RGB565 on loading, so 0xFF0000 is found again
    // as Red. Each call writes the same file name, so the picture is loaded before the call
    // returns.
    std::shared_ptr<DirectDrawSurface7> SolidPicture(int width, int height, std::uint32_t colour) {
        return display::testing::ChainOnScreen::Picture(
            folder.WriteBmp("solid.bmp", width, height, [&](int, int) { return colour; }));
    }

    display::testing::PictureFolder folder{"flip_chain_test"};
    display::testing::ChainOnScreen screen;
    std::shared_ptr<DirectDrawSurface7>& Primary = screen.Primary;
    std::shared_ptr<DirectDrawSurface7>& BackBuffer = screen.BackBuffer;
    // All zero, which BltColorFill and BltFast take as the whole surface. Both take a RECT by
    // reference, so a named object is needed. Tests must leave it at zero.
    RECT whole{};
};

TEST_F(FlipChainTest, TheBackBufferIs640By480InRgb565AndAZeroRectFillsAllOfIt) {
    const SDL_Surface& pixels = screen.BackBufferPixels();
    EXPECT_EQ(pixels.w, 640);
    EXPECT_EQ(pixels.h, 480);
    EXPECT_EQ(pixels.format->format, SDL_PIXELFORMAT_RGB565);

    EXPECT_EQ(BackBuffer->BltColorFill(whole, White), DD_OK);
    EXPECT_EQ(CountOf(White), 640 * 480);
    EXPECT_EQ(BackBuffer->BltColorFill(whole, 0), DD_OK);
    EXPECT_EQ(CountOf(0), 640 * 480);

    // Clipped to 630..640 by 470..480, which leaves 10 x 10 pixels; a rectangle that reaches out
    // is no error.
    RECT reachingOut{630, 470, 700, 500};
    EXPECT_EQ(BackBuffer->BltColorFill(reachingOut, Red), DD_OK);
    EXPECT_EQ(CountOf(Red), 10 * 10);
}

TEST_F(FlipChainTest, PicturesAreCopiedAtTheirOwnSizeConvertedToRgb565) {
    const auto picture = display::testing::ChainOnScreen::Picture(folder.WriteBmp("colours.bmp", 5, 3, [](int x, int) {
        // The last colour has the lowest bit that survives in each channel: 0x08 >> 3, 0x04 >> 2
        // and 0x08 >> 3 are all 1, which pack to 0x0800 + 0x0020 + 0x0001 = 0x0821.
        const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x080408};
        return colours[x];
    }));
    // Differs from all five expected values, so counting it afterwards gives exactly the pixels
    // the copy left alone.
    constexpr std::uint16_t Background = 0x1234;
    BackBuffer->BltColorFill(whole, Background);
    EXPECT_EQ(BackBuffer->BltFast(0, 0, picture, whole, DDBLTFAST_WAIT), DD_OK);
    const std::uint16_t expected[] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0821};
    const SDL_Surface& pixels = screen.BackBufferPixels();
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 3; ++y) EXPECT_EQ(PixelAt(pixels, x, y), expected[x]) << x << "," << y;
    }
    EXPECT_EQ(CountOf(Background), 640 * 480 - 5 * 3);
}

TEST_F(FlipChainTest, CopiesAreOpaqueWholePicturesAtIntegerPositions) {
    BackBuffer->BltColorFill(whole, White);
    // A picture with a black background and one red pixel in the middle.
    const auto picture = display::testing::ChainOnScreen::Picture(
        folder.WriteBmp("flake.bmp", 3, 3, [](int x, int y) { return x == 1 && y == 1 ? 0xFF0000u : 0u; }));
    // The picture lands on columns 10 to 12 and rows 20 to 22, so its red middle pixel comes out
    // at 11,21 and the other eight are black.
    EXPECT_EQ(BackBuffer->BltFast(10, 20, picture, whole, DDBLTFAST_WAIT), DD_OK);
    const SDL_Surface& pixels = screen.BackBufferPixels();
    EXPECT_EQ(PixelAt(pixels, 11, 21), Red);
    EXPECT_EQ(PixelAt(pixels, 10, 20), 0) << "the black background is copied too";
    EXPECT_EQ(PixelAt(pixels, 12, 22), 0);
    EXPECT_EQ(CountOf(0), 8);
    EXPECT_EQ(CountOf(White), 640 * 480 - 9);
}

TEST_F(FlipChainTest, CopiesReachingPastTheEdgesAreClippedAndNeverFail) {
    const auto picture = SolidPicture(8, 8, 0xFF0000);
    // The expected counts are the visible width times height: at -3,-3 an 8 x 8 picture keeps 8 -
    // 3 = 5 each way, and at 636,476 only 4 each way. With x at INT_MAX - 4 the right edge, x + 8,
    // no longer fits in 32 bits, so it checks that the clipping is done in a wider type.
    const struct {
        std::int32_t x, y;
        int visiblePixels;
    } copies[] = {
        {-3, -3, 5 * 5},       {636, 476, 4 * 4},     {-8, 0, 0},          {640, 0, 0}, {0, 480, 0}, {-2, 200, 6 * 8},
        {INT_MAX, INT_MAX, 0}, {INT_MIN, INT_MIN, 0}, {INT_MAX - 4, 0, 0},
    };
    for (const auto& copy : copies) {
        // Cleared for each case, or red from the copy before would be counted again.
        BackBuffer->BltColorFill(whole, 0);
        EXPECT_EQ(BackBuffer->BltFast(copy.x, copy.y, picture, whole, DDBLTFAST_WAIT), DD_OK)
            << copy.x << "," << copy.y;
        EXPECT_EQ(CountOf(Red), copy.visiblePixels) << copy.x << "," << copy.y;
    }
}

TEST_F(FlipChainTest, AFrameOfThousandsOfOperationsWithoutAClearKeepsEveryOne) {
    BackBuffer->BltColorFill(whole, White);
    // More operations than FrameRecord::MostOperations, which is 4096. Each fills a pixel of its
    // own, left to right and then down: rows 0 to 8 fill up with 5760 pixels and row 9 gets the
    // last 240, so the count of red equals the count of operations.
    for (int i = 0; i < 6000; ++i) {
        RECT pixel{i % 640, i / 640, i % 640 + 1, i / 640 + 1};
        BackBuffer->BltColorFill(pixel, Red);
    }
    EXPECT_EQ(CountOf(Red), 6000) << "past the record's length the operations are drawn at once";
    // Row 100 lies below everything drawn so far, so it adds exactly 640 red pixels to the 6000.
    RECT more{0, 100, 640, 101};
    BackBuffer->BltColorFill(more, Red);
    EXPECT_EQ(CountOf(Red), 6640);
    Primary->Flip(nullptr, DDFLIP_WAIT);
    const SDL_Surface& shown = screen.ShownPixels();
    int shownRed = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) shownRed += PixelAt(shown, x, y) == Red;
    }
    EXPECT_EQ(shownRed, 6640);
}

TEST_F(FlipChainTest, ACopyFromAFrameOfTheChainTakesThatFrameAsItWasBeforeTheCopy) {
    // Each row of both frames in a colour of its own, then a frame copied on to the back buffer
    // ten rows lower and ten columns further right, overlapping itself when it is the back buffer.
    const auto rowColour = [](int row, int frame) { return static_cast<std::uint16_t>(row * 2 + frame); };
    // Both pictures are drawn through the back buffer. The first, in odd values, is flipped to
    // become the shown frame; the second, in even values, stays on the back buffer. A wrong row or
    // a wrong frame therefore shows in the value.
    for (const auto& frame : {Primary, BackBuffer}) {
        for (int row = 0; row < 480; ++row) {
            RECT line{0, row, 640, row + 1};
            BackBuffer->BltColorFill(line, rowColour(row, frame == Primary ? 1 : 0));
        }
        if (frame == Primary) Primary->Flip(nullptr, DDFLIP_WAIT);
    }
    // The back buffer is copied on to itself first, while it still holds its own rows; the copy
    // from Primary would overwrite them.
    for (const auto& [source, frame] : {std::pair{BackBuffer, 0}, std::pair{Primary, 1}}) {
        const SDL_Surface& before = screen.BackBufferPixels();
        // Kept by value before the copy. The pixel at 5,5 lies above and to the left of the
        // landing point 10,10, so the copy must leave it alone.
        const std::uint16_t untouched = PixelAt(before, 5, 5);
        EXPECT_EQ(BackBuffer->BltFast(10, 10, source, whole, DDBLTFAST_WAIT), DD_OK);
        const SDL_Surface& pixels = screen.BackBufferPixels();
        // Only 470 rows land, as the last ten fall off the bottom. A copy done in place from the
        // top down would fail at row 10, which would already hold row 0's colour. Columns 10 and
        // 639 are the first and last that the copy reaches.
        for (int row = 0; row < 470; ++row) {
            ASSERT_EQ(PixelAt(pixels, 10, row + 10), rowColour(row, frame)) << "row " << row << " of frame " << frame;
            ASSERT_EQ(PixelAt(pixels, 639, row + 10), rowColour(row, frame)) << "row " << row << " of frame " << frame;
        }
        EXPECT_EQ(PixelAt(pixels, 5, 5), untouched);
    }
}

// A model of what the chain must show: each frame drawn with SDL straight onto surfaces of its
// own, flipped by swapping them, and scaled whole onto a screen of its own.
class WholeFrameModel {
public:
    // The model's screen takes its size and pixel format from the real one, so that the two can be
    // compared pixel by pixel.
    WholeFrameModel(const SDL_Surface& screen)
        : front_(display::CreateScreenSurface(640, 480)),
          back_(display::CreateScreenSurface(640, 480)),
          screen_(SDL_CreateRGBSurfaceWithFormat(0, screen.w, screen.h, screen.format->BitsPerPixel,
                                                 screen.format->format)),
          scaler_(640, 480, display::LetterboxRect(640, 480, screen.w, screen.h), *screen.format) {}

    // An all-zero RECT becomes a null pointer, which SDL takes as the whole surface, matching
    // BltColorFill. SDL clips any other area to the surface.
    void Fill(const RECT& r, std::uint16_t value) {
        SDL_Rect area{r.left, r.top, r.right - r.left, r.bottom - r.top};
        SDL_FillRect(back_.get(), r == RECT{} ? nullptr : &area, value);
    }
    // Copies the picture as it is now, even when it is the back buffer itself.
    void Copy(int x, int y, const SDL_Surface& picture, const RECT& r) {
        display::SurfacePtr source(SDL_DuplicateSurface(const_cast<SDL_Surface*>(&picture)));
        // Without this a surface with alpha would be blended; the copies on the chain are opaque.
        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
        SDL_Rect part{r.left, r.top, r.right - r.left, r.bottom - r.top};
        // SDL reads only x and y here and writes the clipped rectangle back, hence a local.
        SDL_Rect at{x, y, 0, 0};
        SDL_BlitSurface(source.get(), r == RECT{} ? nullptr : &part, back_.get(), &at);
    }
    void Flip() {
        // After the swap the back surface holds the frame shown until now, which the chain's back
        // buffer must hold too. A frame drawn without a clear builds on it.
        std::swap(front_, back_);
        scaler_.Copy(*front_, *screen_, SDL_Rect{0, 0, 640, 480});
    }
    SDL_Surface& Front() { return *front_; }
    SDL_Surface& Back() { return *back_; }
    const SDL_Surface& Screen() { return *screen_; }

private:
    display::SurfacePtr front_, back_, screen_;
    display::FrameScaler scaler_;
};

// Random frames like the program's: mostly cleared whole, then sprites drawn that move a little
// now and then (pictures, parts of them, the shown frame, the back buffer itself), a few fills
// and copies anywhere, far outside the edges too; some frames drawn over the frame before
// without a clear; the screen's picture lost and exposed. After every flip the shown frame and
// the whole screen must equal the model's, and now and then the back buffer before and after.
TEST_F(FlipChainTest, FramesShownByTheirDamageMatchFramesDrawnWholeInEveryPixel) {
    std::vector<std::shared_ptr<DirectDrawSurface7>> pictures;
    std::vector<display::SurfacePtr> modelPictures;
    const struct { int w, h; } sizes[] = {{7, 7}, {40, 25}, {160, 130}};
    for (const auto& size : sizes) {
        // One file name serves all three sizes, so each picture is loaded for both sides before
        // the next overwrites it. The width is mixed into red, so the pictures also differ where
        // they have the same coordinates.
        const std::string path = folder.WriteBmp("picture.bmp", size.w, size.h, [&](int x, int y) {
            return std::uint32_t(x * 37 + size.w) % 256 << 16 | std::uint32_t(y * 53) % 256 << 8 |
                   std::uint32_t(x ^ y) % 256;
        });
        pictures.push_back(display::testing::ChainOnScreen::Picture(path));
        modelPictures.push_back(display::LoadPicture(path).Take("LoadPicture"));
    }
    SDL_Surface& windowSurface = screen.WindowSurface();
    WholeFrameModel model(windowSurface);
    // A fixed seed, so a failing frame number can be reached again with the same standard library.
    std::mt19937 random(20261222);
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Black stands three times, so a pick from all seven gives it three times in seven.
    const std::uint16_t colours[] = {0, 0, 0, White, Red, 0x07E0, 0x1234};

    enum Source { ShownFrame = 3, BackBufferItself = 4 };  // after the pictures' indexes
    struct Sprite {
        int source, x, y;
        RECT part;
    };
    auto newSprite = [&] {
        // One sprite in twenty copies a frame of the chain, the others a picture. The all-zero
        // part copies the whole source.
        const int source = number(0, 19) == 0 ? number(3, 4) : number(0, 2);
        Sprite sprite{source, number(-200, 700), number(-200, 540), RECT{}};
        if (source < 3 && number(0, 3) == 0) {
            const int w = sizes[source].w, h = sizes[source].h;
            // The right edge is drawn from left + 1 up to the width, and the bottom likewise, so a
            // part is never empty and never leaves the picture.
            sprite.part.left = number(0, w - 1);
            sprite.part.top = number(0, h - 1);
            sprite.part.right = number(sprite.part.left + 1, w);
            sprite.part.bottom = number(sprite.part.top + 1, h);
        }
        return sprite;
    };
    std::vector<Sprite> sprites;
    for (int i = 0; i < 12; ++i) sprites.push_back(newSprite());
    // Draws one sprite on both sides, the shown frame and the back buffer each matched with the
    // model's own. The index is used only for sources 0 to 2; 3 and 4 have no entry in the picture
    // lists.
    auto copy = [&](const Sprite& sprite) {
        const auto index = static_cast<std::size_t>(sprite.source);
        const auto& source = sprite.source == ShownFrame         ? Primary
                             : sprite.source == BackBufferItself ? BackBuffer
                                                                 : pictures[index];
        model.Copy(sprite.x, sprite.y,
                   sprite.source == ShownFrame         ? model.Front()
                   : sprite.source == BackBufferItself ? model.Back()
                                                       : *modelPictures[index],
                   sprite.part);
        RECT part = sprite.part;
        BackBuffer->BltFast(sprite.x, sprite.y, source, part, DDBLTFAST_WAIT);
    };

    for (int frame = 0; frame < 150; ++frame) {
        for (Sprite& sprite : sprites) {
            // Few sprites are replaced and about a quarter are nudged by up to two pixels, so most
            // operations equal those at the same place in the frame before, and the damage stays
            // partial.
            if (number(0, 49) == 0) sprite = newSprite();
            if (number(0, 3) == 0) sprite.x += number(-2, 2), sprite.y += number(-2, 2);
        }
        if (number(0, 9) > 0) {
            const std::uint16_t colour = colours[number(0, 4) == 0 ? number(0, 6) : 0];
            BackBuffer->BltColorFill(whole, colour);
            model.Fill(whole, colour);
        }
        for (const Sprite& sprite : sprites) copy(sprite);
        for (int extra = number(0, 3); extra > 0; --extra) {
            if (number(0, 1) == 0) {
                copy(newSprite());
                continue;
            }
            // Width and height are at least 1, so the rectangle cannot come out all zero and be
            // taken for a whole fill.
            const int left = number(-100, 700), top = number(-100, 540);
            RECT area{left, top, left + number(1, 200), top + number(1, 200)};
            const std::uint16_t colour = colours[number(0, 6)];
            BackBuffer->BltColorFill(area, colour);
            model.Fill(area, colour);
        }
        // Blue is painted over the window's pixels behind the chain's back, and an expose event
        // reports it. The next flip then has to repaint everything: the damage alone would leave
        // blue wherever the two frames agree.
        if (number(0, 29) == 0) {
            SDL_FillRect(&windowSurface, nullptr, SDL_MapRGB(windowSurface.format, 0, 0, 255));
            SDL_Event expose{};
            expose.type = SDL_WINDOWEVENT;
            expose.window.event = SDL_WINDOWEVENT_EXPOSED;
            expose.window.windowID = screen.WindowId();
            SDL_PushEvent(&expose);
        }
        // Only every fourth frame is read before its flip, so the other three reach the flip
        // without the test having looked at them.
        if (frame % 4 == 0) {
            ASSERT_TRUE(SamePixels(screen.BackBufferPixels(), model.Back())) << "the frame drawn, frame " << frame;
        }
        Primary->Flip(nullptr, DDFLIP_WAIT);
        model.Flip();
        // First the unscaled frame, then the scaled window, which tells a wrong picture from a
        // wrong update of the screen. A failure ends the test, since later frames can build on
        // this one.
        ASSERT_TRUE(SamePixels(screen.ShownPixels(), model.Front())) << "frame " << frame;
        ASSERT_TRUE(SamePixels(windowSurface, model.Screen())) << "frame " << frame;
        if (frame % 4 == 0) {
            ASSERT_TRUE(SamePixels(screen.BackBufferPixels(), model.Back())) << "the frame before, frame " << frame;
        }
    }
}

}  // namespace
