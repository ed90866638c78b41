#pragma once
// Osmeric's one window: a text box and a button that puts a new GUID into it.

#include "directx8_services/directx8.h"
#include "platform/forms/announcer.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/text_box.h"
#include "platform/runtime/first_use.h"

class frmMain : public forms::Form {
public:
    // `createDirectX8` makes the root object on the first click.
    explicit frmMain(rt::CreatedOnFirstUse<DirectX8>::Factory createDirectX8 = CreateDirectX8);

    forms::TextBox txtGUID{this};
    forms::CommandButton Command1{this};
    forms::Announcer guidAnnouncer{this};

private:
    void Command1_Click();

    rt::CreatedOnFirstUse<DirectX8> dx;
};
