#include "platform/forms/text_box.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyleOptionFrame>

#include "platform/forms/fitted_font.h"

namespace forms {

TextBox::TextBox(QWidget* window) : QLineEdit(window) {
    OnDesktopFontChange(*this, [this] { FitTextFont(); });
    FitTextFont();
}

void TextBox::SetText(const QString& value) {
    setText(value);
    // Where the text is wider than the box, its start is what is read first.
    setCursorPosition(0);
}

void TextBox::UseFixedWidthFont() {
    fixedWidth_ = true;
    FitTextFont();
}

void TextBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    FitTextFont();
}

// Only the height limits the font: the box scrolls its text sideways.
void TextBox::FitTextFont() {
    QFont desktop = QApplication::font(this);
    if (fixedWidth_) {
        desktop.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        desktop.setStyleHint(QFont::Monospace);
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect room =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    setFont(FitFont(desktop, QString(), QSize(QWIDGETSIZE_MAX, room.height())));
}

}  // namespace forms
