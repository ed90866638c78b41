#include "keyboard_viewer/frm_main.h"
#include "keyboard_viewer/key_buttons.h"
#include "platform/forms/twips_rect.h"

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
