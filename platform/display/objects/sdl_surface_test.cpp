// The display objects' rules and statuses on SDL's dummy video driver: its desktop is 1024 x 768,
// so the program's 640 x 480 frame is shown scaled by 1.6. What the flip chain draws and shows
// pixel by pixel is flip_chain_test.cpp's.

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/display/directdraw/directx7.h"
#include "platform/display/directdraw/file_statuses.h"
#include "platform/display/testing/picture_folder.h"
#include "platform/display/testing/pixels.h"
#include "platform/display/window/form_window.h"
#include "platform/runtime/error_trap.h"
#include "platform/runtime/runtime_error.h"

namespace {

using display::testing::RgbAt;

// Fill values are raw RGB565 words: red is the top five bits, 31 << 11 = 0xF800, and white has all
// sixteen bits set. The screen is read back as 0xRRGGBB instead, so the expected values below are
// written differently.
constexpr std::uint16_t White = 0xFFFF;
constexpr std::uint16_t Red = 0xF800;

// Gives each test its own window, DirectDraw object and flip chain. Members are destroyed in
// reverse order of declaration, so the surfaces and `DD` are released before the window they were
// set up on; keep `window` declared above them.
class SdlSurfaceTest : public testing::Test {
protected:
    // The order matters: SetDisplayMode is refused with DDERR_NOEXCLUSIVEMODE until an exclusive
    // cooperative level is set. The primary surface is created with one back buffer, which is then
    // fetched from it and not created separately.
    void SetUp() override {
        DD = Directx->DirectDrawCreate("");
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
    std::shared_ptr<DirectDrawSurface7> Load(const std::string& path) {
        DDSURFACEDESC2 desc{};
        return DD->CreateSurfaceFromFile(path, desc);
    }
    // `colour` is 0xRRGGBB.
    std::shared_ptr<DirectDrawSurface7> SolidPicture(int width, int height, std::uint32_t colour) {
        // Each call writes to the same name, solid.bmp, so the picture is loaded at once, before
        // another call can write there.
        return Load(folder.WriteBmp("solid.bmp", width, height, [&](int, int) { return colour; }));
    }

    display::testing::PictureFolder folder{"sdl_surface_test"};
    display::FormWindow window{display::FormSettings{"Form1", 3945, 1830, 7320, 5550, false}};
    std::shared_ptr<DirectX7> Directx = CreateDirectX7();
    std::shared_ptr<DirectDraw7> DD;
    std::shared_ptr<DirectDrawSurface7> Primary;
    std::shared_ptr<DirectDrawSurface7> BackBuffer;
    // Left all zero, which the surfaces take as their entire area and not as an empty rectangle.
    RECT whole{};
};

TEST_F(SdlSurfaceTest, PicturesThatCannotBeLoadedRaiseAnErrorNamingTheFile) {
    const std::string missing = folder.Path() + "/flake.bmp";
    const std::string broken = folder.Path() + "/broken.bmp";
    // Starts with the two letters that mark a BMP, so it is the content after them that has to be
    // refused.
    std::ofstream(broken) << "BM this is not a picture";
    const std::string folderItself = folder.Path();
    for (const auto& [path, number] :
         {std::pair{missing, display::file_status::NotFound}, std::pair{broken, display::file_status::InvalidData},
          std::pair{folderItself, display::file_status::IsFolder}}) {
        // RunStep turns the raised error into a number and a description, so the loop goes on to
        // the next path.
        const rt::StepResult load = rt::RunStep([&] { Load(path); });
        EXPECT_EQ(load.number, number) << path;
        EXPECT_NE(load.description.find(path), std::string::npos) << path;
    }
}

TEST_F(SdlSurfaceTest, FlipShowsEachFrameScaledToTheScreenAndKeepsTheBackBuffer) {
    BackBuffer->BltColorFill(whole, 0);
    // `right` and `bottom` are exclusive: this covers columns 0 to 319. Scaled, the edge falls at
    // 320 x 1.6 = 512, so the checks at 510 and 514 lie just on either side of it.
    RECT left{0, 0, 320, 480};
    BackBuffer->BltColorFill(left, Red);
    const auto backBuffer = BackBuffer;
    Primary->Flip(nullptr, DDFLIP_WAIT);

    // The window handle doubles as the SDL window ID. The surface is fetched once and read again
    // after the second flip; SDL keeps it valid until the window is resized or destroyed.
    SDL_Surface* screen = SDL_GetWindowSurface(SDL_GetWindowFromID(static_cast<Uint32>(window.hWnd())));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->w, 1024);
    auto screenPixel = [&](int x, int y) { return RgbAt(*screen, x, y); };
    EXPECT_EQ(screenPixel(100, 700), 0xFF0000) << "the left half of the frame is red";
    EXPECT_EQ(screenPixel(510, 10), 0xFF0000) << "up to column 319 x 1.6";
    EXPECT_EQ(screenPixel(514, 10), 0x000000);

    DDSCAPS2 caps{};
    caps.lCaps = DDSCAPS_BACKBUFFER;
    EXPECT_EQ(Primary->GetAttachedSurface(caps), backBuffer) << "the same surface stays the back buffer";

    // The next frame: what changed reaches the screen, the rest stays.
    BackBuffer->BltColorFill(whole, 0);
    // On the screen the square spans columns 960 to 975. Frame point (605, 405) lands at (968,
    // 648), inside it, and (590, 405) at (944, 648), left of it.
    RECT square{600, 400, 610, 410};
    BackBuffer->BltColorFill(square, White);
    Primary->Flip(nullptr, DDFLIP_WAIT);
    EXPECT_EQ(screenPixel(100, 700), 0x000000) << "the red half is gone";
    EXPECT_EQ(screenPixel(605 * 16 / 10, 405 * 16 / 10), 0xFFFFFF) << "the square shows";
    EXPECT_EQ(screenPixel(590 * 16 / 10, 405 * 16 / 10), 0x000000);
}

TEST_F(SdlSurfaceTest, FailingCallsRaiseTheirResultCodes) {
    DDSCAPS2 backBufferCaps{};
    backBufferCaps.lCaps = DDSCAPS_BACKBUFFER;
    const auto picture = SolidPicture(2, 2, 0x000000);
    // Never gets a cooperative level: the call with window 0 below is refused, so the
    // SetDisplayMode after it still finds no exclusive mode. `DD` does have one, so its failure
    // comes from the 32-bit depth alone.
    const auto fresh = Directx->DirectDrawCreate("");
    EXPECT_EQ(rt::RunStep([&] { Directx->DirectDrawCreate("{00000000-0000-0000-0000-000000000001}"); }).number,
              DDERR_INVALIDDIRECTDRAWGUID);
    EXPECT_EQ(rt::RunStep([&] { fresh->SetCooperativeLevel(0, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE); }).number,
              DDERR_INVALIDPARAMS);
    EXPECT_EQ(rt::RunStep([&] { fresh->SetDisplayMode(640, 480, 16, 0, 0); }).number, DDERR_NOEXCLUSIVEMODE);
    EXPECT_EQ(rt::RunStep([&] { DD->SetDisplayMode(640, 480, 32, 0, 0); }).number, DDERR_INVALIDMODE);
    EXPECT_EQ(rt::RunStep([&] { picture->GetAttachedSurface(backBufferCaps); }).number, DDERR_NOTFOUND);
    EXPECT_EQ(rt::RunStep([&] { picture->Flip(nullptr, DDFLIP_WAIT); }).number, DDERR_NOTFLIPPABLE);
    EXPECT_EQ(rt::RunStep([&] { BackBuffer->BltFast(0, 0, nullptr, whole, DDBLTFAST_WAIT); }).number,
              DDERR_INVALIDPARAMS);
    // Gives a size but no capabilities, so the surface is neither a primary nor loaded from a
    // file.
    DDSURFACEDESC2 offScreen{};
    offScreen.lFlags = DDSD_WIDTH | DDSD_HEIGHT;
    offScreen.lWidth = offScreen.lHeight = 8;
    EXPECT_EQ(rt::RunStep([&] { DD->CreateSurface(offScreen); }).number, DDERR_INVALIDCAPS);
    // Status values only: nothing is raised.
    RECT inverted{10, 10, 5, 5};
    EXPECT_EQ(BackBuffer->BltColorFill(inverted, 0), DDERR_INVALIDRECT);
    EXPECT_EQ(picture->BltColorFill(whole, 0), DDERR_UNSUPPORTED) << "pictures never change";
    // The source is a valid picture, so the refusal is about the destination.
    EXPECT_EQ(picture->BltFast(0, 0, picture, whole, DDBLTFAST_WAIT), DDERR_UNSUPPORTED);
}

TEST_F(SdlSurfaceTest, AScreenThatCannotBeTakenSaysWhyInTheError) {
    const auto other = Directx->DirectDrawCreate("");
    {
        // The window lives only to the end of this block, while `other` keeps its handle. Setting
        // the level succeeds because the window still exists then; the loss is noticed only when
        // the display mode is set.
        display::FormWindow gone{display::FormSettings{"Gone", 0, 0, 1500, 1500, false}};
        other->SetCooperativeLevel(gone.hWnd(), DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
    }
    const rt::StepResult taken = rt::RunStep([&] { other->SetDisplayMode(640, 480, 16, 0, 0); });
    EXPECT_EQ(taken.number, DDERR_INVALIDPARAMS);
    EXPECT_NE(taken.description.find("DirectDraw7.SetDisplayMode: the window is gone"), std::string::npos)
        << taken.description;
}

}  // namespace
