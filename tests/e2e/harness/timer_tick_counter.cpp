// Preloaded into a Qt program, counts the ticks of its timers of the interval given in
// TIMER_TICK_INTERVAL (milliseconds) into the file named by TIMER_TICK_COUNTER_FILE, which a test
// reads while the program runs: a test watching for something that must not happen waits for a
// number of ticks instead of a time.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdlib>

#include "tests/e2e/harness/shared_count.h"

namespace {

class TickCounter : public QObject {
public:
    TickCounter(std::atomic<std::uint64_t>* count, int interval, QObject* parent)
        : QObject(parent), count_(count), interval_(interval) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* timer = qobject_cast<QTimer*>(watched);
        if (event->type() == QEvent::Timer && timer != nullptr && timer->interval() == interval_) {
            count_->fetch_add(1, std::memory_order_relaxed);
        }
        return false;
    }

private:
    std::atomic<std::uint64_t>* count_;
    int interval_;
};

// Runs as the program's application is made.
void InstallTickCounter() {
    const char* interval = std::getenv("TIMER_TICK_INTERVAL");
    std::atomic<std::uint64_t>* count = e2e::SharedCount("TIMER_TICK_COUNTER_FILE");
    if (interval == nullptr || count == nullptr) return;
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new TickCounter(count, std::atoi(interval), application));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallTickCounter)
