// Form1's events and the frame loop.

#include "snowfall/form1.h"

#include <utility>

#include "platform/display/cursor.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/random_source.h"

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
