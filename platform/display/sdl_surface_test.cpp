// The display objects on SDL's dummy video driver: its desktop is 1024 x 768, so the program's
// 640 x 480 frame is shown scaled by 1.6.

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/display/directx7.h"
#include "platform/display/file_statuses.h"
#include "platform/display/form_window.h"
#include "platform/display/frame_scaler.h"
#include "platform/display/letterbox.h"
#include "platform/display/picture_file.h"
#include "platform/display/sdl_surface.h"
#include "platform/display/testing/bmp_files.h"
#include "platform/display/testing/pixels.h"
#include "platform/runtime/error_trap.h"
#include "platform/runtime/runtime_error.h"

namespace {

using display::testing::SamePixels;

// RGB565 values: five bits of red, six of green, five of blue, so full red alone is 31 << 11 =
// 0xF800.
constexpr std::uint16_t White = 0xFFFF;
constexpr std::uint16_t Red = 0xF800;

// Gives each test its own window, primary surface and attached back buffer, set up through the
// DirectDraw calls themselves. Tests draw on BackBuffer, flip Primary, and look at the result
// through the SdlSurface behind the interface.
class SdlSurfaceTest : public testing::Test {
protected:
    void SetUp() override {
        DD = Directx->DirectDrawCreate("");
        // The exclusive level has to come before the display mode: without it SetDisplayMode
        // raises DDERR_NOEXCLUSIVEMODE.
        DD->SetCooperativeLevel(window.hWnd(), DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE);
        DD->SetDisplayMode(640, 480, 16, 0, 0);
        DDSURFACEDESC2 desc{};
        desc.lFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.lBackBufferCount = 1;
        desc.ddsCaps.lCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        Primary = DD->CreateSurface(desc);
        DDSCAPS2 caps{};
        caps.lCaps = DDSCAPS_BACKBUFFER;
        BackBuffer = Primary->GetAttachedSurface(caps);
    }
    void TearDown() { std::filesystem::remove_all(folder); }

    display::SdlSurface& Pixels(const std::shared_ptr<DirectDrawSurface7>& surface) {
        return dynamic_cast<display::SdlSurface&>(*surface);
    }
    // Reads through PixelAt, so the first read renders a waiting record; a count therefore checks
    // the rendering as well as the recording.
    int CountOf(std::uint16_t value) {
        int count = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) count += Pixels(BackBuffer).PixelAt(x, y) == value;
        }
        return count;
    }

    // A 24-bit BMP of `width` x `height` whose pixel (x, y) has the colour `colourAt(x, y)`.
    template <typename ColourAt>
    std::string WriteBmp(const std::string& name, int width, int height, ColourAt colourAt) {
        const std::string path = folder + "/" + name;
        display::testing::WriteFile(path, display::testing::MakeBmp({.width = width, .height = height}, [&](int x, int y) {
            const SDL_Color c = colourAt(x, y);
            return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
        }));
        return path;
    }
    std::shared_ptr<DirectDrawSurface7> Load(const std::string& path) {
        DDSURFACEDESC2 desc{};
        return DD->CreateSurfaceFromFile(path, desc);
    }
    std::shared_ptr<DirectDrawSurface7> SolidPicture(int width, int height, SDL_Color colour) {
        return Load(WriteBmp("solid.bmp", width, height, [&](int, int) { return colour; }));
    }

    // Named after the process so that test programs running side by side do not share files. It is
    // made anew for each test and removed in TearDown.
    std::string folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("sdl_surface_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    // Declared before the DirectX objects and so destroyed after the fixture has let go of them.
    display::FormWindow window{display::FormSettings{"Form1", 3945, 1830, 7320, 5550, false}};
    std::shared_ptr<DirectX7> Directx = CreateDirectX7();
    std::shared_ptr<DirectDraw7> DD;
    std::shared_ptr<DirectDrawSurface7> Primary;
    std::shared_ptr<DirectDrawSurface7> BackBuffer;
    RECT whole{};
};

TEST_F(SdlSurfaceTest, TheBackBufferIs640By480InRgb565AndAZeroRectFillsAllOfIt) {
    const SDL_Surface& pixels = Pixels(BackBuffer).Pixels();
    EXPECT_EQ(pixels.w, 640);
    EXPECT_EQ(pixels.h, 480);
    EXPECT_EQ(pixels.format->format, SDL_PIXELFORMAT_RGB565);

    EXPECT_EQ(BackBuffer->BltColorFill(whole, White), DD_OK);
    EXPECT_EQ(CountOf(White), 640 * 480);
    EXPECT_EQ(BackBuffer->BltColorFill(whole, 0), DD_OK);
    EXPECT_EQ(CountOf(0), 640 * 480);

    // Of this 70 x 30 rectangle only columns 630 to 639 and rows 470 to 479 lie on the surface,
    // which leaves 10 x 10 pixels.
    RECT reachingOut{630, 470, 700, 500};
    EXPECT_EQ(BackBuffer->BltColorFill(reachingOut, Red), DD_OK);
    EXPECT_EQ(CountOf(Red), 10 * 10);
}

TEST_F(SdlSurfaceTest, PicturesLoadAtTheirOwnSizeConvertedToRgb565) {
    const auto picture = Load(WriteBmp("colours.bmp", 5, 3, [](int x, int) {
        // The last colour is the smallest step in each channel: 8 >> 3, 4 >> 2 and 8 >> 3 are all
        // 1, which gives 1 << 11 | 1 << 5 | 1 = 0x0821.
        const SDL_Color colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}, {8, 4, 8, 255}};
        return colours[x];
    }));
    const SDL_Surface& pixels = Pixels(picture).Pixels();
    EXPECT_EQ(pixels.w, 5);
    EXPECT_EQ(pixels.h, 3);
    EXPECT_EQ(pixels.format->format, SDL_PIXELFORMAT_RGB565);
    const std::uint16_t expected[] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0821};
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 3; ++y) EXPECT_EQ(Pixels(picture).PixelAt(x, y), expected[x]) << x << "," << y;
    }
}

TEST_F(SdlSurfaceTest, CopiesAreOpaqueWholePicturesAtIntegerPositions) {
    BackBuffer->BltColorFill(whole, White);
    // A picture with a black background and one red pixel in the middle.
    const auto picture = Load(WriteBmp("flake.bmp", 3, 3, [](int x, int y) {
        return x == 1 && y == 1 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 0, 255};
    }));
    EXPECT_EQ(BackBuffer->BltFast(10, 20, picture, whole, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(Pixels(BackBuffer).PixelAt(11, 21), Red);
    EXPECT_EQ(Pixels(BackBuffer).PixelAt(10, 20), 0) << "the black background is copied too";
    EXPECT_EQ(Pixels(BackBuffer).PixelAt(12, 22), 0);
    // The picture covers columns 10 to 12 and rows 20 to 22: nine pixels, of which one is red and
    // eight are black.
    EXPECT_EQ(CountOf(0), 8);
    EXPECT_EQ(CountOf(White), 640 * 480 - 9);
}

TEST_F(SdlSurfaceTest, CopiesReachingPastTheEdgesAreClippedAndNeverFail) {
    const auto picture = SolidPicture(8, 8, {255, 0, 0, 255});
    // Each position comes with the part of the 8 x 8 picture left on the surface: at -3, -3 three
    // columns and three rows are cut, leaving 5 x 5. Near INT_MAX the right edge x + 8 does not
    // fit in 32 bits, so those rows check that edges are computed in 64.
    const struct {
        std::int32_t x, y;
        int visiblePixels;
    } copies[] = {
        {-3, -3, 5 * 5},        {636, 476, 4 * 4},      {-8, 0, 0},
        {640, 0, 0},            {0, 480, 0},            {-2, 200, 6 * 8},
        {INT_MAX, INT_MAX, 0},  {INT_MIN, INT_MIN, 0},  {INT_MAX - 4, 0, 0},
    };
    for (const auto& copy : copies) {
        BackBuffer->BltColorFill(whole, 0);
        EXPECT_EQ(BackBuffer->BltFast(copy.x, copy.y, picture, whole, DDBLTFAST_WAIT), DD_OK) << copy.x << "," << copy.y;
        EXPECT_EQ(CountOf(Red), copy.visiblePixels) << copy.x << "," << copy.y;
    }
}

TEST_F(SdlSurfaceTest, PicturesThatCannotBeLoadedRaiseAnErrorNamingTheFile) {
    const std::string missing = folder + "/flake.bmp";
    const std::string broken = folder + "/broken.bmp";
    // Starts with the BMP signature but goes on as plain text, so the content is what fails. The
    // temporary stream closes at the end of the statement, so the text is written out before the
    // load.
    std::ofstream(broken) << "BM this is not a picture";
    const std::string folderItself = folder;
    for (const auto& [path, number] : {std::pair{missing, display::file_status::NotFound}, std::pair{broken, display::file_status::InvalidData},
                                       std::pair{folderItself, display::file_status::IsFolder}}) {
        const rt::StepResult load = rt::RunStep([&] { Load(path); });
        EXPECT_EQ(load.number, number) << path;
        EXPECT_NE(load.description.find(path), std::string::npos) << path;
    }
}

TEST_F(SdlSurfaceTest, FlipShowsEachFrameScaledToTheScreenAndKeepsTheBackBuffer) {
    BackBuffer->BltColorFill(whole, 0);
    // Half of the 640 columns: scaled by 1.6 the edge falls at 320 x 1.6 = 512 on the screen, so
    // column 510 is still red and 514 is black.
    RECT left{0, 0, 320, 480};
    BackBuffer->BltColorFill(left, Red);
    const auto backBuffer = BackBuffer;
    Primary->Flip(nullptr, DDFLIP_WAIT);

    SDL_Surface* screen = SDL_GetWindowSurface(SDL_GetWindowFromID(static_cast<Uint32>(window.hWnd())));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->w, 1024);
    auto screenPixel = [&](int x, int y) {
        Uint32 value = 0;
        std::memcpy(&value, static_cast<std::uint8_t*>(screen->pixels) + y * screen->pitch + x * 4, 4);
        Uint8 r, g, b;
        SDL_GetRGB(value, screen->format, &r, &g, &b);
        return (r << 16) | (g << 8) | b;
    };
    EXPECT_EQ(screenPixel(100, 700), 0xFF0000) << "the left half of the frame is red";
    EXPECT_EQ(screenPixel(510, 10), 0xFF0000) << "up to column 319 x 1.6";
    EXPECT_EQ(screenPixel(514, 10), 0x000000);

    DDSCAPS2 caps{};
    caps.lCaps = DDSCAPS_BACKBUFFER;
    EXPECT_EQ(Primary->GetAttachedSurface(caps), backBuffer) << "the same surface stays the back buffer";

    // The next frame: what changed reaches the screen, the rest stays.
    BackBuffer->BltColorFill(whole, 0);
    RECT square{600, 400, 610, 410};
    BackBuffer->BltColorFill(square, White);
    // Both frames now begin with a whole fill and so have records: this flip goes by damage, where
    // the first one showed the whole frame. The old red half has to count as damaged too, though
    // this frame draws nothing there after its fill.
    Primary->Flip(nullptr, DDFLIP_WAIT);
    EXPECT_EQ(screenPixel(100, 700), 0x000000) << "the red half is gone";
    EXPECT_EQ(screenPixel(605 * 16 / 10, 405 * 16 / 10), 0xFFFFFF) << "the square shows";
    // Column 590 lands at 944, left of the square, whose edge is at 600 x 1.6 = 960.
    EXPECT_EQ(screenPixel(590 * 16 / 10, 405 * 16 / 10), 0x000000);
}

TEST_F(SdlSurfaceTest, FailingCallsRaiseTheirResultCodes) {
    DDSCAPS2 backBufferCaps{};
    backBufferCaps.lCaps = DDSCAPS_BACKBUFFER;
    const auto picture = SolidPicture(2, 2, {0, 0, 0, 255});
    const auto fresh = Directx->DirectDrawCreate("");
    EXPECT_EQ(rt::RunStep([&] { Directx->DirectDrawCreate("{00000000-0000-0000-0000-000000000001}"); }).number,
              DDERR_INVALIDDIRECTDRAWGUID);
    EXPECT_EQ(rt::RunStep([&] { fresh->SetCooperativeLevel(0, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE); }).number, DDERR_INVALIDPARAMS);
    // The refused call before this one must leave no level behind, so there is still no exclusive
    // mode here.
    EXPECT_EQ(rt::RunStep([&] { fresh->SetDisplayMode(640, 480, 16, 0, 0); }).number, DDERR_NOEXCLUSIVEMODE);
    EXPECT_EQ(rt::RunStep([&] { DD->SetDisplayMode(640, 480, 32, 0, 0); }).number, DDERR_INVALIDMODE);
    // A loaded picture has neither a back buffer nor a screen, so it can neither hand one out nor
    // be flipped.
    EXPECT_EQ(rt::RunStep([&] { picture->GetAttachedSurface(backBufferCaps); }).number, DDERR_NOTFOUND);
    EXPECT_EQ(rt::RunStep([&] { picture->Flip(nullptr, DDFLIP_WAIT); }).number, DDERR_NOTFLIPPABLE);
    EXPECT_EQ(rt::RunStep([&] { BackBuffer->BltFast(0, 0, nullptr, whole, DDBLTFAST_WAIT); }).number, DDERR_INVALIDPARAMS);
    RECT inverted{10, 10, 5, 5};
    EXPECT_EQ(BackBuffer->BltColorFill(inverted, 0), DDERR_INVALIDRECT) << "a status value only: nothing is raised";
}

TEST_F(SdlSurfaceTest, AScreenThatCannotBeTakenSaysWhyInTheError) {
    const auto other = Directx->DirectDrawCreate("");
    {
        // The window is destroyed at the end of this block, after its handle was passed on; the
        // error is expected only when the mode is set.
        display::FormWindow gone{display::FormSettings{"Gone", 0, 0, 1500, 1500, false}};
        other->SetCooperativeLevel(gone.hWnd(), DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
    }
    const rt::StepResult taken = rt::RunStep([&] { other->SetDisplayMode(640, 480, 16, 0, 0); });
    EXPECT_EQ(taken.number, DDERR_INVALIDPARAMS);
    EXPECT_NE(taken.description.find("DirectDraw7.SetDisplayMode: the window is gone"), std::string::npos)
        << taken.description;
}

TEST_F(SdlSurfaceTest, AFrameOfThousandsOfOperationsWithoutAClearKeepsEveryOne) {
    BackBuffer->BltColorFill(whole, White);
    for (int i = 0; i < 6000; ++i) {
        // One pixel each, row by row: 6000 pixels fill rows 0 to 8 (5760) and 240 columns of row
        // 9, so none is drawn twice and the count is exact.
        RECT pixel{i % 640, i / 640, i % 640 + 1, i / 640 + 1};
        BackBuffer->BltColorFill(pixel, Red);
    }
    EXPECT_EQ(CountOf(Red), 6000) << "past the record's length the operations are drawn at once";
    // Row 100 is clear of the pixels above, so its 640 pixels bring the count to 6640. The record
    // has been dropped by now, so this fill goes straight to the pixels and the flip shows the
    // whole picture.
    RECT more{0, 100, 640, 101};
    BackBuffer->BltColorFill(more, Red);
    EXPECT_EQ(CountOf(Red), 6640);
    Primary->Flip(nullptr, DDFLIP_WAIT);
    int shown = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) shown += Pixels(Primary).PixelAt(x, y) == Red;
    }
    EXPECT_EQ(shown, 6640);
}

// A model of what the layer must show: each frame drawn with SDL straight onto surfaces of its
// own, flipped by swapping them, and scaled whole onto a screen of its own.
class WholeFrameModel {
public:
    // The model's screen takes the size and pixel format of the real one, so the two can be
    // compared pixel by pixel.
    WholeFrameModel(const SDL_Surface& screen)
        : front_(display::CreateScreenSurface(640, 480)),
          back_(display::CreateScreenSurface(640, 480)),
          screen_(SDL_CreateRGBSurfaceWithFormat(0, screen.w, screen.h, screen.format->BitsPerPixel, screen.format->format)),
          scaler_(640, 480, display::LetterboxRect(640, 480, screen.w, screen.h), *screen.format) {}

    void Fill(const RECT& r, std::uint16_t value) {
        SDL_Rect area{r.left, r.top, r.right - r.left, r.bottom - r.top};
        SDL_FillRect(back_.get(), r == RECT{} ? nullptr : &area, value);
    }
    // Copies the picture as it is now, even when it is the back buffer itself.
    void Copy(int x, int y, const SDL_Surface& picture, const RECT& r) {
        display::SurfacePtr source(SDL_DuplicateSurface(const_cast<SDL_Surface*>(&picture)));
        // Blending is off so that the copy is opaque; setting it on the duplicate leaves the given
        // picture's own mode alone.
        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
        SDL_Rect part{r.left, r.top, r.right - r.left, r.bottom - r.top};
        // Only x and y matter to the blit, and SDL writes the clipped rectangle back into it, so
        // it has to be a local variable.
        SDL_Rect at{x, y, 0, 0};
        SDL_BlitSurface(source.get(), r == RECT{} ? nullptr : &part, back_.get(), &at);
    }
    void Flip() {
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
// without a clear; pictures changed through their pixels; the screen's picture lost and
// exposed. After every flip the shown frame and the whole screen must equal the model's.
TEST_F(SdlSurfaceTest, FramesShownByTheirDamageMatchFramesDrawnWholeInEveryPixel) {
    std::vector<std::shared_ptr<DirectDrawSurface7>> pictures;
    const struct { int w, h; } sizes[] = {{7, 7}, {40, 25}, {160, 130}};
    for (const auto& size : sizes) {
        // The width goes into the red channel and the values vary with x and y, so a copy from the
        // wrong picture or offset shows up.
        pictures.push_back(Load(WriteBmp("picture.bmp", size.w, size.h, [&](int x, int y) {
            return SDL_Color{static_cast<Uint8>(x * 37 + size.w), static_cast<Uint8>(y * 53), static_cast<Uint8>(x ^ y), 255};
        })));
    }
    SDL_Surface* screen = SDL_GetWindowSurface(SDL_GetWindowFromID(static_cast<Uint32>(window.hWnd())));
    ASSERT_NE(screen, nullptr);
    WholeFrameModel model(*screen);
    // A fixed seed, so that the same frames come on each run and a failing frame can be looked at
    // again.
    std::mt19937 random(20261222);
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const std::uint16_t colours[] = {0, 0, 0, White, Red, 0x07E0, 0x1234};

    enum Source { ShownFrame = 3, BackBufferItself = 4 };  // after the pictures' indexes
    struct Sprite {
        int source, x, y;
        RECT part;
    };
    auto newSprite = [&] {
        const int source = number(0, 19) == 0 ? number(3, 4) : number(0, 2);
        Sprite sprite{source, number(-200, 700), number(-200, 540), RECT{}};
        if (source < 3 && number(0, 3) == 0) {
            const int w = sizes[source].w, h = sizes[source].h;
            // Left stays below w and right is at least left + 1, so the part is never empty and
            // never the all-zero RECT that would mean the whole picture.
            sprite.part.left = number(0, w - 1);
            sprite.part.top = number(0, h - 1);
            sprite.part.right = number(sprite.part.left + 1, w);
            sprite.part.bottom = number(sprite.part.top + 1, h);
        }
        return sprite;
    };
    std::vector<Sprite> sprites;
    for (int i = 0; i < 12; ++i) sprites.push_back(newSprite());
    auto copy = [&](const Sprite& sprite) {
        const auto& source = sprite.source == ShownFrame ? Primary
                             : sprite.source == BackBufferItself ? BackBuffer
                                                                 : pictures[static_cast<std::size_t>(sprite.source)];
        // For a loaded picture the model reads the surface's own current pixels, so changing a
        // picture later needs no counterpart in the model.
        model.Copy(sprite.x, sprite.y,
                   sprite.source == ShownFrame ? model.Front()
                   : sprite.source == BackBufferItself ? model.Back()
                                                       : Pixels(source).Pixels(),
                   sprite.part);
        // BltFast takes a non-const RECT and the sprite is const here, so it gets a copy.
        RECT part = sprite.part;
        BackBuffer->BltFast(sprite.x, sprite.y, source, part, DDBLTFAST_WAIT);
    };

    for (int frame = 0; frame < 150; ++frame) {
        for (Sprite& sprite : sprites) {
            if (number(0, 49) == 0) sprite = newSprite();
            // Small, occasional moves keep much of two successive frames alike, which leaves
            // separate damaged rectangles to find.
            if (number(0, 3) == 0) sprite.x += number(-2, 2), sprite.y += number(-2, 2);
        }
        if (number(0, 9) > 0) {
            // Four times in five the colour is 0, and three of the table's seven entries are 0
            // too: 4/5 + 1/5 x 3/7, about 89 % black. A clear in another colour than the last
            // frame's changes the whole background.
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
            const int left = number(-100, 700), top = number(-100, 540);
            // At least one pixel wide and high, so it is never refused as empty, though it may lie
            // wholly outside the surface.
            RECT area{left, top, left + number(1, 200), top + number(1, 200)};
            const std::uint16_t colour = colours[number(0, 6)];
            BackBuffer->BltColorFill(area, colour);
            model.Fill(area, colour);
        }
        if (number(0, 19) == 0) {
            // A picture changed through its pixels: copies made from it before keep what they copied.
            SDL_Surface& changed = Pixels(pictures[static_cast<std::size_t>(number(0, 2))]).WritablePixels();
            // Starts within even the smallest picture, 7 x 7, and SDL cuts off what reaches past
            // the edges.
            SDL_Rect area{number(0, 6), number(0, 6), number(1, 20), number(1, 20)};
            SDL_FillRect(&changed, &area, colours[number(0, 6)]);
        }
        if (number(0, 29) == 0) {
            // Blue over the whole screen plays the lost picture. After the expose event the next
            // flip has to send the whole frame: damage alone would leave blue behind and the
            // comparison with the model's screen would fail.
            SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 255));
            SDL_Event expose{};
            expose.type = SDL_WINDOWEVENT;
            expose.window.event = SDL_WINDOWEVENT_EXPOSED;
            expose.window.windowID = static_cast<Uint32>(window.hWnd());
            SDL_PushEvent(&expose);
        }
        Primary->Flip(nullptr, DDFLIP_WAIT);
        model.Flip();
        ASSERT_TRUE(SamePixels(Pixels(Primary).Pixels(), model.Front())) << "frame " << frame;
        ASSERT_TRUE(SamePixels(*screen, model.Screen())) << "frame " << frame;
        // Reading the back buffer renders its record, so this is done only every fourth frame; in
        // the others its pixels may go on lagging behind into the next frame.
        if (frame % 4 == 0) {
            ASSERT_TRUE(SamePixels(Pixels(BackBuffer).Pixels(), model.Back())) << "the frame before, frame " << frame;
        }
    }
}

}  // namespace
