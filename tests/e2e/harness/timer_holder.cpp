// Preloaded into a Qt program, holds back the ticks of its timers of the interval given in
// TIMER_HOLD_INTERVAL (milliseconds) while the count in the file named by TIMER_HOLD_FILE is not
// 0: the test that started the program decides when such a timer may run its handler.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdlib>

#include "tests/e2e/harness/shared_count.h"

namespace {

class TimerHolder : public QObject {
public:
    TimerHolder(std::atomic<std::uint64_t>* held, int interval, QObject* parent)
        : QObject(parent), held_(held), interval_(interval) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* timer = qobject_cast<QTimer*>(watched);
        return event->type() == QEvent::Timer && timer != nullptr && timer->interval() == interval_ &&
               held_->load(std::memory_order_acquire) != 0;
    }

private:
    std::atomic<std::uint64_t>* held_;
    int interval_;
};

// Runs as the program's application is made.
void InstallTimerHolder() {
    const char* interval = std::getenv("TIMER_HOLD_INTERVAL");
    std::atomic<std::uint64_t>* held = e2e::SharedCount("TIMER_HOLD_FILE");
    if (interval == nullptr || held == nullptr) return;
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new TimerHolder(held, std::atoi(interval), application));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallTimerHolder)
