#pragma once
// Tells assistive technology a short text without taking the keyboard focus: a screen reader
// presents it as a notification ("notification left Shift held"), whatever has the focus. It
// shows nothing on the screen: a control of no size at the window's corner, whose showing is
// what the screen reader reacts to.

#include <QString>
#include <QWidget>

namespace forms {

class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* window);

    void Announce(const QString& text);
    const QString& Text() const { return text_; }

private:
    QString text_;
};

}  // namespace forms
