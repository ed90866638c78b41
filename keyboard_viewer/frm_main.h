#pragma once
// Trivane's window: an on-screen keyboard whose buttons follow the system keyboard's state, read
// in shared background mode and refreshed on every change and every 120 milliseconds.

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

protected:
    void Form_Load() override;
    void Form_Unload(std::int16_t& Cancel) override;

private:
    void CreateKeyButtons();
    void tmrKeyTimer_Timer();
    void TellTheHeldKey();

    rt::CreatedOnFirstUse<DirectX8> dx;
    std::shared_ptr<DirectInput8> di;
    std::shared_ptr<DirectInputDevice8> keyboardDevice;
    DIKEYBOARDSTATE keyState;
    std::int32_t eventHandle = 0;

    // What a screen reader was last told is shown pressed, "" for none.
    forms::Announcer heldKeyAnnouncer{this};
    QString toldHeldKey;
};
