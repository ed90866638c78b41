#include "platform/forms/command_button.h"

#include <QKeyEvent>
#include <utility>

#include "platform/runtime/program.h"

namespace forms {

CommandButton::CommandButton(QWidget* window) : QPushButton(window) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (click_) rt::Dispatch(click_);
    });
}

// Qt presses a focused button by Return only when it is a default button; this one never is, so
// it takes Return and keypad Enter itself. One press, one click: a held key's repeats make no
// more, as with Space.
void CommandButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat()) click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CommandButton::OnClick(std::function<void()> handler) { click_ = std::move(handler); }

}  // namespace forms
