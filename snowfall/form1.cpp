// Form1's events, the frame loop and the move, and the display's set-up, frame and release.

#include "snowfall/form1.h"

#include <utility>

#include "platform/runtime/conversions.h"
#include "platform/runtime/program.h"
#include "platform/runtime/program_folder.h"
#include "snowfall/touch_scan.h"

using snowfall::REC;

namespace {

display::FormSettings Form1Settings() {
    display::FormSettings settings;
    settings.caption = "Form1";
    settings.leftTwips = 3945;
    settings.topTwips = 1830;
    settings.widthTwips = 7320;
    settings.heightTwips = 5550;
    settings.showInTaskbar = false;
    return settings;
}

// The tick count wraps around its 32-bit range; the difference taken modulo 2^32 is the true
// elapsed time across the wrap.
std::int32_t ElapsedMilliseconds(std::int32_t now, std::int32_t since) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(since));
}

// A frame longer than this was not drawn at all: the process was stopped, or the machine or the
// X server stalled. Moving the flakes by such a time would carry every one past the bottom (they
// would all restart at one height and fall in one row from then on) and far past the sides.
constexpr std::int32_t LongestFrame = 1000;

}  // namespace

Form1::Form1(Form1Services services)
    : window(Form1Settings()),
      random_(services.random != nullptr ? *services.random : ownRandom_),
      services_(std::move(services)) {
    window.KeyPress = [this](std::int16_t& KeyAscii) { Form_KeyPress(KeyAscii); };
    window.Unload = [this](std::int16_t& Cancel) { Form_Unload(Cancel); };
}

std::int32_t Form1::ShowCursor(std::int32_t bShow) {
    return services_.showCursor ? services_.showCursor(bShow) : ::ShowCursor(bShow);
}

void Form1::Form_Load() {
    lNumberOfsnowflakes = 80;
    SetupDirectX();
    Game();
}

void Form1::Form_KeyPress(std::int16_t& KeyAscii) {
    if (KeyAscii == 27) CleanUp();
}

void Form1::Form_Unload(std::int16_t& /*Cancel*/) { CleanUp(); }

void Form1::Game() {
    snowfall::SeedFlakes(Flakes, lNumberOfsnowflakes, random_, rt::SecondsSinceMidnight());
    std::int32_t LastTick = Directx->TickCount();
    std::int32_t lastNormalFrame = 0;
    for (;;) {
        const std::int32_t now = Directx->TickCount();
        TimeElapsed = ElapsedMilliseconds(now, LastTick);
        // After a pause the flakes move as in the last frame before it: one refresh period.
        if (TimeElapsed < 0 || TimeElapsed > LongestFrame) TimeElapsed = lastNormalFrame;
        lastNormalFrame = TimeElapsed;
        LastTick = Directx->TickCount();
        RECT whole = REC(0, 0, 0, 0);
        BackBuffer->BltColorFill(whole, 0);
        DrawAll();
        MoveSnowflake();
        Primary->Flip(nullptr, DDFLIP_WAIT);
        display::PumpSdlEvents();
    }
}

void Form1::MoveSnowflake() {
    const std::int16_t count = lNumberOfsnowflakes;
    const bool scansCannotFail = snowfall::ScansOfAMoveCannotFail(Flakes, count);
    for (std::int16_t i = 1; i <= count; ++i) {
        snowfall::MoveFlake(Flakes(i), TimeElapsed);
        if (scansCannotFail)
            CheckBoundOf(i, true);
        else
            CheckBound(i);
    }
}

// The parameter is a flake's index; it bears the name of the flake picture's surface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
void Form1::CheckBound(std::int16_t& snowflake) {
    CheckBoundOf(snowflake, snowfall::ScansCannotFail(Flakes, lNumberOfsnowflakes));
}
#pragma GCC diagnostic pop

void Form1::CheckBoundOf(std::int32_t k, bool scanCannotFail) {
    Flake& flake = Flakes(k);
    snowfall::BuildOwnBox(flake);
    snowfall::Sway(flake, random_, lNumberOfsnowflakes);
    snowfall::ApplyEdges(flake);
    if (scanCannotFail)
        snowfall::ScanForTouchesUnchecked(Flakes, k, lNumberOfsnowflakes);
    else
        snowfall::ScanForTouches(Flakes, k, lNumberOfsnowflakes);
}

void Form1::SetupDirectX() {
    ShowCursor(0);
    if (!Directx) Directx = services_.newDirectX7();
    DD = Directx->DirectDrawCreate("");
    DD->SetCooperativeLevel(window.hWnd(), DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE);
    DD->SetDisplayMode(640, 480, 16, 0, 0);

    DDSURFACEDESC2 primaryDesc{};
    primaryDesc.lFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    primaryDesc.lBackBufferCount = 1;
    primaryDesc.ddsCaps.lCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    Primary = DD->CreateSurface(primaryDesc);

    DDSCAPS2 backBufferCaps{};
    backBufferCaps.lCaps = DDSCAPS_BACKBUFFER;
    BackBuffer = Primary->GetAttachedSurface(backBufferCaps);

    DDSURFACEDESC2 flakeDesc{};
    snowflake = DD->CreateSurfaceFromFile(rt::ProgramFolder() + "/flake.bmp", flakeDesc);
    DDSURFACEDESC2 snowmanDesc{};
    Snowman = DD->CreateSurfaceFromFile(rt::ProgramFolder() + "/Snowman.bmp", snowmanDesc);
}

void Form1::DrawAll() {
    RECT whole = REC(0, 0, 0, 0);
    BackBuffer->BltFast(0, 350, Snowman, whole, DDBLTFAST_WAIT);
    const std::int16_t count = lNumberOfsnowflakes;
    for (std::int32_t i = 1; i <= count; ++i) {
        RECT wholeFlake = REC(0, 0, 0, 0);
        const std::int32_t y = rt::RoundToInt32(Flakes(i).PosY);
        const std::int32_t x = rt::RoundToInt32(Flakes(i).PosX);
        BackBuffer->BltFast(x, y, snowflake, wholeFlake, DDBLTFAST_WAIT);
    }
}

void Form1::CleanUp() {
    Primary = nullptr;
    snowflake = nullptr;
    Snowman = nullptr;
    BackBuffer = nullptr;
    DD = nullptr;
    Directx = nullptr;
    ShowCursor(1);
    rt::EndProgram(0);
}
