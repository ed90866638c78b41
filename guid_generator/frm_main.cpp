#include "guid_generator/frm_main.h"

#include <QFont>
#include <utility>

#include "guid_generator/osmeric_icon.h"
#include "platform/forms/twips_rect.h"

namespace {

// The default font is too wide for a whole GUID in the box; ten pixels of a monospaced font fit
// every GUID, whatever its digits, with room to spare.
QFont GuidFont() {
    QFont font("DejaVu Sans Mono");
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(10);
    return font;
}

}  // namespace

frmMain::frmMain(rt::CreatedOnFirstUse<DirectX8>::Factory createDirectX8) : dx(std::move(createDirectX8)) {
    SetCaption("A GUID Generation Program");
    SetClientSize(3975, 1770);
    SetBorderStyle(forms::BorderStyle::Sizable);
    SetTitleBarBoxes({.controlBox = true, .minButton = true, .maxButton = true});
    SetShowInTaskbar(true);
    SetStartUpPosition(forms::StartUpPosition::WindowsDefault);
    setWindowIcon(OsmericIcon());

    txtGUID.setGeometry(forms::TwipsRect(120, 600, 3735, 285));
    txtGUID.setFont(GuidFont());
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
}
