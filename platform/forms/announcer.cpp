#include "platform/forms/announcer.h"

#include <QAccessible>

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
    if (text != text_) {
        text_ = text;
        // Told first, so that a client that keeps the names it has read reads the new text when
        // the notification appears.
        QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
    }
    // Shown anew, so that assistive technology is told of it as of a notification that appears.
    hide();
    show();
}

}  // namespace forms
