#pragma once
// An option button in the graphical style: a push button that looks sunken while its value is on
// and raised while it is off.
//
// All option buttons placed directly on the same window form one group: turning one on turns every
// other one off; turning one off changes no other, so all of them can be off. A click turns the
// button on. Setting the value it already has does nothing, not even a repaint.
//
// Assistive technology reads the value as a check box's checked state, with the caption (or the
// accessible name, where one is set) as its name (accessible_controls.h), except while its window
// is screen-only (Form::SetScreenOnly), when it reads off. It is told of a change once control
// returns to the event loop, and only if what it reads then differs from what it was last told: a
// handler that sets many buttons in a row, each turning the others off, sends only the net
// changes, never the states in between.

#include <QAbstractButton>

namespace forms {

class OptionButton : public QAbstractButton {
public:
    explicit OptionButton(QWidget* window);

    bool Value() const { return value_; }
    void SetValue(bool on);

    void SetCaption(const QString& caption);

    // The value as assistive technology reads it.
    bool AccessibleValue() const;
    // Called by the window when it stops or starts being screen-only.
    void AccessibleValueMayHaveChanged() { AnnounceValueLater(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void TurnOffTheOthersInTheGroup();
    void FitCaptionFont();
    void AnnounceValueLater();
    void AnnounceValue();

    bool value_ = false;
    bool announcedValue_ = false;  // what assistive technology was last told
    bool announcementQueued_ = false;
};

}  // namespace forms
