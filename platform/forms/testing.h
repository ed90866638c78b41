#pragma once
// Helpers for unit tests of windows on Qt's offscreen platform.

#include <QAccessibleInterface>
#include <QMessageBox>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace forms::testing {

// Creates the one QApplication of the test program on first use.
void EnsureApplication();

// A fixture's first base, so that the application exists before the fixture's own widgets.
struct WithApplication {
    WithApplication() { EnsureApplication(); }
};

struct SeenMessageBox {
    QString title;
    QString text;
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

// Puts the program's end and its standard error report into lists instead of leaving the process,
// for as long as it lives.
class ProgramRecorder {
public:
    explicit ProgramRecorder(const std::string& programName = "Tester");
    ~ProgramRecorder();

    std::vector<std::string> errorReports;  // "title|text"
    std::vector<int> endStatuses;
};

}  // namespace forms::testing
