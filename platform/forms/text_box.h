#pragma once
// A single-line, editable text box.

#include <QLineEdit>

namespace forms {

class TextBox : public QLineEdit {
public:
    explicit TextBox(QWidget* window) : QLineEdit(window) {}

    // Replaces the whole content.
    void SetText(const QString& value) { setText(value); }
};

}  // namespace forms
