#include "platform/forms/announcer.h"

#include "platform/forms/accessible_controls.h"

namespace forms {

Announcer::Announcer(QWidget* window) : QWidget(window) {
    InstallAccessibleControls();
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Announcer::Announce(const QString& text) {
    text_ = text;
    // Shown anew, so that assistive technology is told of it as of a notification that appears.
    hide();
    show();
}

}  // namespace forms
