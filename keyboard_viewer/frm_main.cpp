#include "keyboard_viewer/frm_main.h"

#include <utility>

#include "platform/forms/message_box.h"
#include "platform/runtime/error_trap.h"
#include "platform/runtime/program.h"

frmMain::frmMain(rt::CreatedOnFirstUse<DirectX8>::Factory createDirectX8) : dx(std::move(createDirectX8)) {
    SetCaption("Trivane - Keyboard");
    SetClientSize(8100, 2370);
    SetBorderStyle(forms::BorderStyle::FixedSingle);
    SetTitleBarBoxes({.controlBox = true, .minButton = false, .maxButton = false});
    SetShowInTaskbar(true);
    SetStartUpPosition(forms::StartUpPosition::CenterScreen);

    CreateKeyButtons();

    tmrKeyTimer.OnTimer([this] { tmrKeyTimer_Timer(); });
    tmrKeyTimer.SetInterval(120);
}

void frmMain::Form_Load() {
    if (rt::RunStep([this] { di = dx->DirectInputCreate(); }).Failed()) {
        forms::MsgBox("Error starting DirectX 8. Please check your installation.", "Trivane");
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
    if (eventHandle != 0) dx->DestroyEvent(eventHandle);
    // Load sets the device before the window can be shown, and so before it can be closed.
    if (keyboardDevice) keyboardDevice->Unacquire();
}
