#include "platform/forms/command_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <utility>

#include "platform/forms/fitted_font.h"
#include "platform/runtime/program.h"

namespace forms {

CommandButton::CommandButton(QWidget* window) : QPushButton(window) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (click_) rt::Dispatch(click_);
    });
    OnDesktopFontChange(*this, [this] { FitCaptionFont(); });
    FitCaptionFont();
}

void CommandButton::SetCaption(const QString& caption) {
    setText(caption);
    FitCaptionFont();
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

void CommandButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    FitCaptionFont();
}

void CommandButton::OnClick(std::function<void()> handler) { click_ = std::move(handler); }

// The room is where the style draws the caption, inside the button's frame.
void CommandButton::FitCaptionFont() {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    setFont(FitFont(QApplication::font(this), text(), room.size()));
}

}  // namespace forms
