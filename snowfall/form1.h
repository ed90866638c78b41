#pragma once
// snowman's only window: a full-screen snowfall. Its Load event sets up the display and runs the
// frame loop, which never returns; Esc or closing the window releases the display and ends the
// program. All of the program's state lives here.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/directdraw/directx7.h"
#include "platform/display/window/form_window.h"
#include "platform/runtime/random_source.h"
#include "snowfall/flake_field.h"

// What the window takes from its platform; tests put their own in.
struct Form1Services {
    rt::RandomSource* random = nullptr;  // null: a uniform source of the window's own
    std::function<std::shared_ptr<DirectX7>()> newDirectX7 = CreateDirectX7;
    std::function<std::int32_t(std::int32_t)> showCursor;  // empty: the window system's ShowCursor
};

class Form1 {
public:
    explicit Form1(Form1Services services = {});

    // Events.
    void Form_Load();
    void Form_KeyPress(std::int16_t& KeyAscii);
    void Form_Unload(std::int16_t& Cancel);

    // The frame loop and the move of the flakes. Public so that tests can drive them step by step.
    void Game();
    void MoveSnowflake();
    void CheckBound(std::int16_t& snowflake);

    // The display procedures.
    void SetupDirectX();
    void DrawAll();
    [[noreturn]] void CleanUp();

    // The window's state.
    std::int16_t lNumberOfsnowflakes = 0;
    std::int32_t TimeElapsed = 0;
    snowfall::FlakeArray Flakes;

    std::shared_ptr<DirectX7> Directx;
    std::shared_ptr<DirectDraw7> DD;
    std::shared_ptr<DirectDrawSurface7> Primary;
    std::shared_ptr<DirectDrawSurface7> BackBuffer;
    std::shared_ptr<DirectDrawSurface7> snowflake;
    std::shared_ptr<DirectDrawSurface7> Snowman;

    display::FormWindow window;

private:
    std::int32_t ShowCursor(std::int32_t bShow);
    void CheckBoundOf(std::int32_t k, bool scanCannotFail);

    rt::UniformRandomSource ownRandom_;
    rt::RandomSource& random_;
    Form1Services services_;
};
