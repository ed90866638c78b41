#include "keyboard_viewer/frm_main.h"
#include "keyboard_viewer/key_buttons.h"

// A screen reader presents state changes only for the object with the focus, and the keys take no
// focus; so while the window is active, the key shown pressed is told as a notification, once
// each time it changes to another key. Keys typed while another window is active are never told:
// they may be a password.
void frmMain::TellTheHeldKey() {
    QString held;
    for (const KeyButton& key : KeyButtons) {
        const forms::OptionButton* button = btnKey.Find(key.index);
        if (key.index != 0 && button && button->Value()) held = button->accessibleName();
    }
    if (held == toldHeldKey) return;
    toldHeldKey = held;
    if (!held.isEmpty() && isActiveWindow()) heldKeyAnnouncer.Announce(held + " held");
}
