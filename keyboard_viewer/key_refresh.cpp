#include "keyboard_viewer/frm_main.h"
#include "platform/forms/message_pump.h"
#include "platform/runtime/error_trap.h"

// One pass passes over every failing step and goes on with the next. Since all the buttons form
// one group, the held key with the highest scan code is the one left on.
void frmMain::DXCallback(std::int32_t /*eventid*/) {
    if (!keyboardDevice) return;

    const rt::Status read = rt::RunStep([this] { keyboardDevice->GetDeviceStateKeyboard(keyState); }).number;
    // The failed read's keyState is used as it is; the next pass reads again.
    if (read == DIERR_NOTACQUIRED) rt::RunStep([this] { keyboardDevice->Acquire(); });

    for (std::int16_t i = 0; i <= 255; ++i) {
        // Scan codes without a button are passed over.
        if (forms::OptionButton* button = btnKey.Find(i)) button->SetValue((keyState.key[i] & 0x80) != 0);
    }
    TellTheHeldKey();

    rt::RunStep([] { forms::DoEvents(); });
}
