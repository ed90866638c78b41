// The display objects on SDL's dummy video driver: its desktop is 1024 x 768, so the program's
// 640 x 480 frame is shown scaled by 1.6.

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/display/directx7.h"
#include "platform/display/form_window.h"
#include "platform/display/sdl_surface.h"
#include "platform/runtime/error_trap.h"
#include "platform/runtime/runtime_error.h"

namespace {

constexpr std::uint16_t White = 0xFFFF;
// The five red bits on top: 31 << 11.
constexpr std::uint16_t Red = 0xF800;

// Gives each test a full-screen 640 x 480 program with a flip chain, its own window and a folder
// for pictures.
class SdlDisplayTest : public testing::Test {
protected:
    // The order is the one SdlDirectDraw7 insists on: window and exclusive hold, then display
    // mode, then primary surface. The back buffer is not created by itself but comes attached to
    // the primary.
    void SetUp() override {
        DD = Directx->DirectDrawCreate("");
        DD->SetCooperativeLevel(window.hWnd(), DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE);
        DD->SetDisplayMode(640, 480, 16, 0, 0);
        DDSURFACEDESC2 desc{};
        desc.lFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.lBackBufferCount = 1;
        // CreateSurface takes a primary surface only with these flags together and exactly one
        // back buffer.
        desc.ddsCaps.lCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        Primary = DD->CreateSurface(desc);
        DDSCAPS2 caps{};
        caps.lCaps = DDSCAPS_BACKBUFFER;
        BackBuffer = Primary->GetAttachedSurface(caps);
    }
    void TearDown() { std::filesystem::remove_all(folder); }

    // Goes behind the DirectDraw interface to the SDL pixels. `surface` must not be null; one of
    // another class throws std::bad_cast.
    display::SdlSurface& Pixels(const std::shared_ptr<DirectDrawSurface7>& surface) {
        return dynamic_cast<display::SdlSurface&>(*surface);
    }
    int CountOf(std::uint16_t value) {
        int count = 0;
        for (int y = 0; y < 480; ++y) {
            // A comparison adds 1 or 0. The whole 640 x 480 back buffer is read, so a stray pixel
            // anywhere changes the count.
            for (int x = 0; x < 640; ++x) count += Pixels(BackBuffer).PixelAt(x, y) == value;
        }
        return count;
    }

    // A 24-bit BMP of `width` x `height` whose pixel (x, y) has the colour `colourAt(x, y)`.
    template <typename ColourAt>
    std::string WriteBmp(const std::string& name, int width, int height, ColourAt colourAt) {
        // BGR24 has the byte order that 24-bit BMP files use.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_BGR24);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const SDL_Color c = colourAt(x, y);
                // Filling a rectangle of one pixel leaves the row padding and the byte order to
                // SDL.
                SDL_Rect pixel{x, y, 1, 1};
                SDL_FillRect(picture, &pixel, SDL_MapRGB(picture->format, c.r, c.g, c.b));
            }
        }
        const std::string path = folder + "/" + name;
        // EXPECT, because ASSERT can only stand in functions that return nothing.
        EXPECT_EQ(SDL_SaveBMP(picture, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(picture);
        return path;
    }
    std::shared_ptr<DirectDrawSurface7> Load(const std::string& path) {
        // Left without flags: CreateSurfaceFromFile refuses a description that gives a size.
        DDSURFACEDESC2 desc{};
        return DD->CreateSurfaceFromFile(path, desc);
    }
    std::shared_ptr<DirectDrawSurface7> SolidPicture(int width, int height, SDL_Color colour) {
        // Calls overwrite the same file. Surfaces made earlier are not affected, as each picture
        // is loaded into memory before the call returns.
        return Load(WriteBmp("solid.bmp", width, height, [&](int, int) { return colour; }));
    }

    // The process id keeps test programs that run at the same time out of each other's folders.
    std::string folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("sdl_display_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    // Declared before the DirectDraw objects and so destroyed after them: a Screen that goes with
    // them can still find the window to leave full screen.
    display::FormWindow window{display::FormSettings{"Form1", 3945, 1830, 7320, 5550, false}};
    std::shared_ptr<DirectX7> Directx = CreateDirectX7();
    std::shared_ptr<DirectDraw7> DD;
    std::shared_ptr<DirectDrawSurface7> Primary;
    std::shared_ptr<DirectDrawSurface7> BackBuffer;
    // All zeros, which the fills and copies take to mean the whole surface.
    RECT whole{};
};

TEST_F(SdlDisplayTest, TheBackBufferIs640By480InRgb565AndAZeroRectFillsAllOfIt) {
    SDL_Surface& pixels = Pixels(BackBuffer).Pixels();
    EXPECT_EQ(pixels.w, 640);
    EXPECT_EQ(pixels.h, 480);
    EXPECT_EQ(pixels.format->format, SDL_PIXELFORMAT_RGB565);

    EXPECT_EQ(BackBuffer->BltColorFill(whole, White), DD_OK);
    EXPECT_EQ(CountOf(White), 640 * 480);
    // The second fill shows that the first count came from the fill and not from what the surface
    // held before.
    EXPECT_EQ(BackBuffer->BltColorFill(whole, 0), DD_OK);
    EXPECT_EQ(CountOf(0), 640 * 480);

    // Reaches 60 pixels past the right edge and 20 past the bottom; columns 630 to 639 and rows
    // 470 to 479 remain.
    RECT reachingOut{630, 470, 700, 500};
    EXPECT_EQ(BackBuffer->BltColorFill(reachingOut, Red), DD_OK);
    EXPECT_EQ(CountOf(Red), 10 * 10);
}

TEST_F(SdlDisplayTest, PicturesLoadAtTheirOwnSizeConvertedToRgb565) {
    const auto picture = Load(WriteBmp("colours.bmp", 5, 3, [](int x, int) {
        const SDL_Color colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}, {8, 4, 8, 255}};
        return colours[x];
    }));
    const SDL_Surface& pixels = Pixels(picture).Pixels();
    EXPECT_EQ(pixels.w, 5);
    EXPECT_EQ(pixels.h, 3);
    EXPECT_EQ(pixels.format->format, SDL_PIXELFORMAT_RGB565);
    // RGB565 drops the low 3, 2 and 3 bits. The last colour, 8, 4, 8, is the smallest that leaves
    // a bit in each channel: 8 >> 3, 4 >> 2 and 8 >> 3 are 1 each, and 1 << 11 | 1 << 5 | 1 is
    // 0x0821. Swapped or shifted channels would show up here.
    const std::uint16_t expected[] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0821};
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 3; ++y) EXPECT_EQ(Pixels(picture).PixelAt(x, y), expected[x]) << x << "," << y;
    }
}

TEST_F(SdlDisplayTest, CopiesAreOpaqueWholePicturesAtIntegerPositions) {
    BackBuffer->BltColorFill(whole, White);
    // A picture with a black background and one red pixel in the middle.
    const auto picture = Load(WriteBmp("flake.bmp", 3, 3, [](int x, int y) {
        return x == 1 && y == 1 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 0, 255};
    }));
    // The picture covers columns 10 to 12 and rows 20 to 22, so its red middle lands on (11, 21).
    EXPECT_EQ(BackBuffer->BltFast(10, 20, picture, whole, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(Pixels(BackBuffer).PixelAt(11, 21), Red);
    EXPECT_EQ(Pixels(BackBuffer).PixelAt(10, 20), 0) << "the black background is copied too";
    EXPECT_EQ(Pixels(BackBuffer).PixelAt(12, 22), 0);
    // Nine pixels less the red one. With a colour key or blending, the black ones could have
    // stayed white.
    EXPECT_EQ(CountOf(0), 8);
    EXPECT_EQ(CountOf(White), 640 * 480 - 9);
}

TEST_F(SdlDisplayTest, CopiesReachingPastTheEdgesAreClippedAndNeverFail) {
    const auto picture = SolidPicture(8, 8, {255, 0, 0, 255});
    // The counts are what is left of 8 x 8: at -3 three columns and three rows are cut, leaving 5
    // x 5, and at 636, 476 four of each fit. INT_MAX - 4 plus the width of 8 does not fit in 32
    // bits, so such positions catch a right edge that wraps round and seems to lie inside.
    const struct {
        std::int32_t x, y;
        int visiblePixels;
    } copies[] = {
        {-3, -3, 5 * 5},        {636, 476, 4 * 4},      {-8, 0, 0},
        {640, 0, 0},            {0, 480, 0},            {-2, 200, 6 * 8},
        {INT_MAX, INT_MAX, 0},  {INT_MIN, INT_MIN, 0},  {INT_MAX - 4, 0, 0},
    };
    for (const auto& copy : copies) {
        // Cleared each time, or red from the copy before would be counted again.
        BackBuffer->BltColorFill(whole, 0);
        EXPECT_EQ(BackBuffer->BltFast(copy.x, copy.y, picture, whole, DDBLTFAST_WAIT), DD_OK) << copy.x << "," << copy.y;
        EXPECT_EQ(CountOf(Red), copy.visiblePixels) << copy.x << "," << copy.y;
    }
}

TEST_F(SdlDisplayTest, PicturesThatCannotBeLoadedRaiseAnErrorNamingTheFile) {
    const std::string missing = folder + "/flake.bmp";
    const std::string broken = folder + "/broken.bmp";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // it is loaded. It starts with "BM", the mark of a BMP file, so the mark alone does not make
    // it a picture.
    std::ofstream(broken) << "BM this is not a picture";
    const std::string folderItself = folder;
    for (const auto& [path, number] : {std::pair{missing, DDERR_FILENOTFOUND}, std::pair{broken, DDERR_INVALIDDATA},
                                       std::pair{folderItself, DDERR_DIRECTORYNOTSUPPORTED}}) {
        // RunStep catches the raised error and gives its number and description, so the loop can
        // go on to the next path.
        const rt::StepResult load = rt::RunStep([&] { Load(path); });
        EXPECT_EQ(load.number, number) << path;
        EXPECT_NE(load.description.find(path), std::string::npos) << path;
    }
}

TEST_F(SdlDisplayTest, FlipShowsEachFrameScaledToTheScreenAndKeepsTheBackBuffer) {
    BackBuffer->BltColorFill(whole, 0);
    RECT left{0, 0, 320, 480};
    BackBuffer->BltColorFill(left, Red);
    // Kept to compare after the flip: programs hold on to the back buffer and draw their next
    // frame into it.
    const auto backBuffer = BackBuffer;
    Primary->Flip(nullptr, DDFLIP_WAIT);

    SDL_Surface* screen = SDL_GetWindowSurface(SDL_GetWindowFromID(static_cast<Uint32>(window.hWnd())));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->w, 1024);
    auto screenPixel = [&](int x, int y) {
        Uint32 value = 0;
        // Reads 4 bytes a pixel, so it holds for 32-bit window surfaces only. Rows are found by
        // the pitch, which may be more than the width times 4.
        std::memcpy(&value, static_cast<std::uint8_t*>(screen->pixels) + y * screen->pitch + x * 4, 4);
        Uint8 r, g, b;
        SDL_GetRGB(value, screen->format, &r, &g, &b);
        return (r << 16) | (g << 8) | b;
    };
    // 640 x 1.6 is 1024 and 480 x 1.6 is 768, so the frame fills the screen without bars, and the
    // red half ends at 320 x 1.6 = 512. Columns 510 and 514 lie just on either side: 510 / 1.6 is
    // 318.75 and 514 / 1.6 is 321.25.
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
    Primary->Flip(nullptr, DDFLIP_WAIT);
    EXPECT_EQ(screenPixel(100, 700), 0x000000) << "the red half is gone";
    // 605 and 405 become 968 and 648, in the middle of the enlarged square, which covers columns
    // 960 to 975 and rows 640 to 655. Column 590 becomes 944, to the left of it.
    EXPECT_EQ(screenPixel(605 * 16 / 10, 405 * 16 / 10), 0xFFFFFF) << "the square shows";
    EXPECT_EQ(screenPixel(590 * 16 / 10, 405 * 16 / 10), 0x000000);
}

TEST_F(SdlDisplayTest, FailingCallsRaiseTheirResultCodes) {
    DDSCAPS2 backBufferCaps{};
    backBufferCaps.lCaps = DDSCAPS_BACKBUFFER;
    const auto picture = SolidPicture(2, 2, {0, 0, 0, 255});
    // A second object without a cooperative level, for the calls that need one to be missing.
    const auto fresh = Directx->DirectDrawCreate("");
    EXPECT_EQ(rt::RunStep([&] { Directx->DirectDrawCreate("{00000000-0000-0000-0000-000000000001}"); }).number,
              DDERR_INVALIDDIRECTDRAWGUID);
    // SDL numbers its windows from 1, so 0 names none. The refused call leaves `fresh` without the
    // exclusive hold, which the next line depends on.
    EXPECT_EQ(rt::RunStep([&] { fresh->SetCooperativeLevel(0, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE); }).number, DDERR_INVALIDPARAMS);
    EXPECT_EQ(rt::RunStep([&] { fresh->SetDisplayMode(640, 480, 16, 0, 0); }).number, DDERR_NOEXCLUSIVEMODE);
    // DD has the exclusive hold, so it is the 32 bits that are refused. That happens before the
    // old screen is let go, and DD keeps its display mode.
    EXPECT_EQ(rt::RunStep([&] { DD->SetDisplayMode(640, 480, 32, 0, 0); }).number, DDERR_INVALIDMODE);
    // A picture from a file has no back buffer attached, so it can neither give one nor flip.
    EXPECT_EQ(rt::RunStep([&] { picture->GetAttachedSurface(backBufferCaps); }).number, DDERR_NOTFOUND);
    EXPECT_EQ(rt::RunStep([&] { picture->Flip(nullptr, DDFLIP_WAIT); }).number, DDERR_NOTFLIPPABLE);
    EXPECT_EQ(rt::RunStep([&] { BackBuffer->BltFast(0, 0, nullptr, whole, DDBLTFAST_WAIT); }).number, DDERR_INVALIDPARAMS);
    // Left is greater than right and top greater than bottom; unlike the zero rectangle, this one
    // is refused.
    RECT inverted{10, 10, 5, 5};
    EXPECT_EQ(BackBuffer->BltColorFill(inverted, 0), DDERR_INVALIDRECT) << "a status value only: nothing is raised";
}

TEST_F(SdlDisplayTest, AScreenThatCannotBeTakenSaysWhyInTheError) {
    const auto other = Directx->DirectDrawCreate("");
    {
        // The window lives only to the end of this block: long enough for SetCooperativeLevel to
        // accept its id, and gone before the mode is set.
        display::FormWindow gone{display::FormSettings{"Gone", 0, 0, 1500, 1500, false}};
        other->SetCooperativeLevel(gone.hWnd(), DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
    }
    // `other` still counts as exclusive, so the call gets as far as Screen::Open, which finds no
    // window for the id.
    const rt::StepResult taken = rt::RunStep([&] { other->SetDisplayMode(640, 480, 16, 0, 0); });
    EXPECT_EQ(taken.number, DDERR_INVALIDPARAMS);
    EXPECT_NE(taken.description.find("DirectDraw7.SetDisplayMode: the window is gone"), std::string::npos)
        << taken.description;
}

}  // namespace
