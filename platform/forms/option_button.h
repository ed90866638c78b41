#pragma once
// An option button in the graphical style: a push button that looks sunken while its value is on
// and raised while it is off.
//
// All option buttons placed directly on the same window form one group: turning one on turns every
// other one off; turning one off changes no other, so all of them can be off. A click turns the
// button on. Setting the value it already has does nothing, not even a repaint.
//
// The value is the toolkit's checked state, so that assistive technology reads it as it reads a
// check box's, with the caption (or the accessible name, where one is set) as its name.

#include <QAbstractButton>

namespace forms {

class OptionButton : public QAbstractButton {
public:
    explicit OptionButton(QWidget* window);

    bool Value() const { return isChecked(); }
    void SetValue(bool on);

    void SetCaption(const QString& caption);

protected:
    // A click turns the button on, and an "on" button stays on.
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void TurnOffTheOthersInTheGroup();
    void FitCaptionFont();
};

}  // namespace forms
