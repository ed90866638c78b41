#pragma once
// Trivane's window: an on-screen keyboard whose buttons follow the system keyboard's state, read
// in shared background mode and refreshed on every change and every 120 milliseconds. What it
// shows stays on the screen unless the display server says the window holds the keyboard focus:
// only then do the buttons' states reach assistive technology, and a key held there is told.

#include <cstdint>
#include <memory>

#include "directx8_services/directx8.h"
#include "platform/forms/announcer.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/option_button.h"
#include "platform/forms/timer.h"
#include "platform/runtime/first_use.h"

class frmMain : public forms::Form, public DirectXEvent8 {
public:
    explicit frmMain(rt::CreatedOnFirstUse<DirectX8>::Factory createDirectX8);

    // The refresh: reads the keyboard's state and sets every button from it.
    void DXCallback(std::int32_t eventid) override;

    forms::Timer tmrKeyTimer;
    forms::ControlArray<forms::OptionButton> btnKey;
    // Tells the key shown pressed once it has stayed so this long.
    forms::Timer tmrHeldKey;
    static constexpr int HeldKeyDelay = 500;

protected:
    void Form_Load() override;
    void Form_Unload(std::int16_t& Cancel) override;

private:
    void CreateKeyButtons();
    void tmrKeyTimer_Timer();
    void WatchTheHeldKey();
    void tmrHeldKey_Timer();

    rt::CreatedOnFirstUse<DirectX8> dx;
    std::shared_ptr<DirectInput8> di;
    std::shared_ptr<DirectInputDevice8> keyboardDevice;
    DIKEYBOARDSTATE keyState;
    std::int32_t eventHandle = 0;
    // Where the keys of keyState went, read with it.
    WindowFocusState keyboardFocus;

    forms::Announcer heldKeyAnnouncer{this};
    std::int16_t shownHeldKey = 0;  // the scan code of the key shown pressed, 0 for none
};
