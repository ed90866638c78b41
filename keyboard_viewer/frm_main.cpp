#include "keyboard_viewer/frm_main.h"

#include <utility>

#include "keyboard_viewer/key_buttons.h"
#include "platform/forms/message_box.h"
#include "platform/forms/message_pump.h"
#include "platform/forms/twips_rect.h"
#include "platform/runtime/error_trap.h"
#include "platform/runtime/program.h"

frmMain::frmMain(rt::CreatedOnFirstUse<DirectX8>::Factory createDirectX8) : dx(std::move(createDirectX8)) {
    SetCaption("Trivane - Keyboard");
    SetClientSize(8100, 2370);
    SetBorderStyle(forms::BorderStyle::FixedSingle);
    SetTitleBarBoxes({.controlBox = true, .minButton = false, .maxButton = false});
    SetShowInTaskbar(true);
    SetStartUpPosition(forms::StartUpPosition::CenterScreen);

    // Until the display server says the window holds the keyboard focus.
    SetScreenOnly(true);
    CreateKeyButtons();

    tmrKeyTimer.OnTimer([this] { tmrKeyTimer_Timer(); });
    tmrKeyTimer.SetInterval(120);
    tmrHeldKey.OnTimer([this] { tmrHeldKey_Timer(); });
}

void frmMain::CreateKeyButtons() {
    for (const KeyButton& key : KeyButtons) {
        auto* button = new forms::OptionButton(this);
        button->setGeometry(forms::TwipsRect(key.left, key.top, key.width, key.height));
        button->SetCaption(key.caption);
        button->setAccessibleName(AccessibleName(key));
        button->setAccessibleDescription(key.name);
        btnKey.Add(key.index, *button);
    }
    // The button below the client area is the one that is on, so no visible key looks pressed at
    // start. It stands for no key: hidden, assistive technology does not show it either.
    btnKey(0).SetValue(true);
    btnKey(0).hide();
}

void frmMain::Form_Load() {
    const rt::StepResult started = rt::RunStep([this] { di = dx->DirectInputCreate(); });
    if (started.Failed()) {
        // Beneath the message, why and what helps (the group to join), as on standard error: a
        // user who started Trivane from a menu sees no standard error.
        forms::MsgBox("Error starting DirectX 8. Please check your installation.", "Trivane",
                      QString::fromStdString(started.description));
        rt::EndProgram(1);
    }
    keyboardDevice = di->CreateDevice("GUID_SysKeyboard");
    keyboardDevice->SetCommonDataFormat(DIFORMAT_KEYBOARD);
    keyboardDevice->SetCooperativeLevel(hWnd(), DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    Show();
    eventHandle = dx->CreateEvent(*this);
    keyboardDevice->SetEventNotification(eventHandle);
    keyboardDevice->Acquire();
}

void frmMain::tmrKeyTimer_Timer() {
    // Until Load has created the event (while the start-up error box waits, for one) there is
    // nothing to signal.
    if (eventHandle == 0) return;
    dx->SetEvent(eventHandle);
}

void frmMain::Form_Unload(std::int16_t& /*Cancel*/) {
    tmrHeldKey.SetInterval(0);
    if (eventHandle != 0) dx->DestroyEvent(eventHandle);
    // Load sets the device before the window can be shown, and so before it can be closed.
    if (keyboardDevice) keyboardDevice->Unacquire();
}

// One pass passes over every failing step and goes on with the next. Since all the buttons form
// one group, the held key with the highest scan code is the one left on.
void frmMain::DXCallback(std::int32_t /*eventid*/) {
    if (!keyboardDevice) return;

    const rt::Status read = rt::RunStep([this] { keyboardDevice->GetDeviceStateKeyboard(keyState); }).number;
    // The failed read's keyState is used as it is; the next pass reads again.
    if (read == DIERR_NOTACQUIRED) rt::RunStep([this] { keyboardDevice->Acquire(); });
    rt::RunStep([this] { keyboardDevice->GetWindowFocusState(keyboardFocus); });
    // Keys typed into another window may be a password: their state stays on the screen.
    SetScreenOnly(!keyboardFocus.held);

    for (std::int16_t i = 0; i <= 255; ++i) {
        // Scan codes without a button are passed over.
        if (forms::OptionButton* button = btnKey.Find(i)) button->SetValue((keyState.key[i] & 0x80) != 0);
    }
    WatchTheHeldKey();

    rt::RunStep([] { forms::DoEvents(); });
}

// A screen reader presents state changes only for the object with the focus, and the keys take no
// focus; so the key shown pressed is told as a notification. A key merely tapped is not: the
// screen reader has already echoed it as it was typed, and saying it again after every key
// doubles all speech. A key that stays pressed is told once, which the echo never says. Only a
// key that went down in this window while it held the keyboard focus, and still holds it, is
// told: others went to another window (a password, perhaps) or to a grab (the screen reader's own
// command keys).
void frmMain::WatchTheHeldKey() {
    std::int16_t held = 0;
    for (const KeyButton& key : KeyButtons) {
        const forms::OptionButton* button = btnKey.Find(key.index);
        if (key.index != 0 && button && button->Value()) held = key.index;
    }
    if (held == shownHeldKey) return;
    shownHeldKey = held;
    tmrHeldKey.SetInterval(held != 0 ? HeldKeyDelay : 0);
}

void frmMain::tmrHeldKey_Timer() {
    tmrHeldKey.SetInterval(0);
    const bool typedHere = (keyboardFocus.typedInto.key[static_cast<std::size_t>(shownHeldKey)] & 0x80) != 0;
    if (shownHeldKey != 0 && keyboardFocus.held && typedHere)
        heldKeyAnnouncer.Announce(btnKey(shownHeldKey).accessibleName() + " held");
}
