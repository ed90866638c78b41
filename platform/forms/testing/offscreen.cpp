#include "platform/forms/testing/offscreen.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QTimer>

namespace forms::testing {

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "forms-test";
    static char* argv[] = {name, nullptr};
    // Offscreen, whatever DISPLAY says: a test that drives an X server of its own (the keyboard's)
    // must not have Qt's windows on it, nor Qt's connection to it.
    if (QCoreApplication::instance() == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: windows that tests leave behind must not outlive it.
    static auto* application = new QApplication(argc, argv);
    (void)application;
}

QAccessibleInterface* FindAccessible(QWidget& window, const QString& name) {
    std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(&window)};
    while (!pending.empty()) {
        QAccessibleInterface* element = pending.back();
        pending.pop_back();
        if (!element) continue;
        if (element->text(QAccessible::Name) == name) return element;
        for (int i = 0; i < element->childCount(); ++i) pending.push_back(element->child(i));
    }
    return nullptr;
}

void RunEventsUntil(const std::function<bool()>& done) {
    // Each turn sleeps until an event comes; the tick wakes it now and then, so that a condition
    // that turns true without an event of its own is seen too.
    QTimer tick;
    tick.start(5);
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void RunEventsForTicks(int ticks, int intervalMilliseconds) {
    QTimer watch;
    int ticked = 0;
    QObject::connect(&watch, &QTimer::timeout, [&] { ++ticked; });
    watch.start(intervalMilliseconds);
    RunEventsUntil([&] { return ticked >= ticks; });
}

void AnswerNextMessageBox(SeenMessageBox& seen, std::function<void()> whileOpen) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, whileOpen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.detail = box->informativeText();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text();
            seen.anyButtonPicture = seen.anyButtonPicture || !button->icon().isNull();
        }
        if (whileOpen) whileOpen();
        box->buttons().front()->click();
    });
    poll->start(5);
}

}  // namespace forms::testing
