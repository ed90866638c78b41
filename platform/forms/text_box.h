#pragma once
// A single-line, editable text box. Its text is in the desktop's font at the desktop's size, made
// smaller only where a line would not fit the box's height whole (fitted_font.h); text wider than
// the box scrolls.

#include <QLineEdit>

namespace forms {

class TextBox : public QLineEdit {
public:
    explicit TextBox(QWidget* window);

    // Replaces the whole content, shown from its start.
    void SetText(const QString& value);
    // Shows the text in the desktop's fixed-width font, still at the desktop's size.
    void UseFixedWidthFont();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitTextFont();

    bool fixedWidth_ = false;
};

}  // namespace forms
