#pragma once
// Helpers for unit tests of windows on Qt's offscreen platform.

#include <QAccessibleInterface>
#include <QMessageBox>
#include <QWidget>
#include <functional>

namespace forms::testing {

// Creates the one QApplication of the test program on first use, on Qt's offscreen platform.
void EnsureApplication();

// Runs the event loop until `done` holds; the test's time limit ends a wait that never does.
void RunEventsUntil(const std::function<bool()>& done);
// Runs the event loop for `ticks` ticks of a timer of its own of that interval: to watch that
// something does not happen, over a count of events rather than a time.
void RunEventsForTicks(int ticks, int intervalMilliseconds);

// A fixture's first base, so that the application exists before the fixture's own widgets.
struct WithApplication {
    WithApplication() { EnsureApplication(); }
};

struct SeenMessageBox {
    QString title;
    QString text;
    QString detail;  // the informative text beneath it
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool anyButtonPicture = false;
};

// Waits (inside whatever event loop runs next) for a modal message box, records what it shows,
// runs `whileOpen` once while it is open, then presses its first button. `seen` must outlive it.
void AnswerNextMessageBox(SeenMessageBox& seen, std::function<void()> whileOpen = {});

// The element under `window` that assistive technology knows by `name`, found by walking the
// tree of accessible interfaces from the window down, as a screen reader does; null if none.
QAccessibleInterface* FindAccessible(QWidget& window, const QString& name);

}  // namespace forms::testing
