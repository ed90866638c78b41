// Taking the screen, drawing one frame, and giving everything back.

#include "platform/runtime/conversions.h"
#include "platform/runtime/program.h"
#include "platform/runtime/program_folder.h"
#include "snowfall/form1.h"

void Form1::SetupDirectX() {
    ShowCursor(0);
    if (!Directx) Directx = services_.newDirectX7();
    DD = Directx->DirectDrawCreate("");
    // Exclusive mode comes before the mode change, which needs it, and the surfaces come after, so
    // that they are made for the 16-bit mode.
    DD->SetCooperativeLevel(window.hWnd(), DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE);
    DD->SetDisplayMode(640, 480, 16, 0, 0);

    DDSURFACEDESC2 primaryDesc{};
    primaryDesc.lFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    primaryDesc.lBackBufferCount = 1;
    primaryDesc.ddsCaps.lCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    Primary = DD->CreateSurface(primaryDesc);

    // The back buffer was created along with the primary as its flip partner, so it is fetched,
    // not created.
    DDSCAPS2 backBufferCaps{};
    backBufferCaps.lCaps = DDSCAPS_BACKBUFFER;
    BackBuffer = Primary->GetAttachedSurface(backBufferCaps);

    DDSURFACEDESC2 flakeDesc{};
    snowflake = DD->CreateSurfaceFromFile(rt::ProgramFolder() + "/flake.bmp", flakeDesc);
    DDSURFACEDESC2 snowmanDesc{};
    Snowman = DD->CreateSurfaceFromFile(rt::ProgramFolder() + "/Snowman.bmp", snowmanDesc);
}

// Fills the back buffer only; a flip has to show it. The snowman goes first, so flakes pass in
// front of it.
void Form1::DrawAll() {
    RECT whole = REC(0, 0, 0, 0);
    BackBuffer->BltFast(0, 350, Snowman, whole, DDBLTFAST_WAIT);
    const std::int16_t count = lNumberOfsnowflakes;
    for (std::int32_t i = 1; i <= count; ++i) {
        RECT wholeFlake = REC(0, 0, 0, 0);
        // Rounds ties to even, so 10.5 draws at 10 and 11.5 at 12; a position beyond 32 bits
        // raises an overflow error.
        const std::int32_t y = rt::RoundToInt32(Flakes(i).PosY);
        const std::int32_t x = rt::RoundToInt32(Flakes(i).PosX);
        BackBuffer->BltFast(x, y, snowflake, wholeFlake, DDBLTFAST_WAIT);
    }
}

// Lets go of the surfaces before the DirectDraw object that made them, then balances
// SetupDirectX's ShowCursor(0), which Windows counts, before ending the program.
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
