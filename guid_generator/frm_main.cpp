#include "guid_generator/frm_main.h"

#include <utility>

#include "guid_generator/osmeric_icon.h"
#include "platform/forms/twips_rect.h"

frmMain::frmMain(rt::CreatedOnFirstUse<DirectX8>::Factory createDirectX8) : dx(std::move(createDirectX8)) {
    SetCaption("A GUID Generation Program");
    SetClientSize(3975, 1770);
    SetBorderStyle(forms::BorderStyle::Sizable);
    SetTitleBarBoxes({.controlBox = true, .minButton = true, .maxButton = true});
    SetShowInTaskbar(true);
    SetStartUpPosition(forms::StartUpPosition::WindowsDefault);
    setWindowIcon(OsmericIcon());

    txtGUID.setGeometry(forms::TwipsRect(120, 600, 3735, 285));
    // Digits of one width: a GUID reads column by column, and 0 and O look apart.
    txtGUID.UseFixedWidthFont();
    // The box has no label of its own on the window; this is how assistive technology names it.
    txtGUID.setAccessibleName("GUID");
    Command1.setGeometry(forms::TwipsRect(1320, 1200, 1455, 375));
    Command1.SetCaption("Generate GUID");
    setTabOrder(&txtGUID, &Command1);
    Command1.OnClick([this] { Command1_Click(); });
}

void frmMain::Command1_Click() {
    const std::string guid = dx->CreateNewGuid();
    txtGUID.SetText(QString::fromStdString(guid));
    // A screen reader hears the new GUID wherever the focus is; the focus stays where it is.
    guidAnnouncer.Announce(txtGUID.text());
}
