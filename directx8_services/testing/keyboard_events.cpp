#include "directx8_services/testing/keyboard_events.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

namespace dx8::testing {
namespace {

// Counts the queued calls and the input notifications that the event loop delivers to objects
// other than `ignored`.
class DeliveryCounter : public QObject {
public:
    explicit DeliveryCounter(const QObject& ignored) : ignored_(ignored) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~DeliveryCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    DeliveryCounter(const DeliveryCounter&) = delete;
    DeliveryCounter& operator=(const DeliveryCounter&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &ignored_ && (event->type() == QEvent::MetaCall || event->type() == QEvent::SockAct))
            ++delivered;
        return false;
    }

    int delivered = 0;

private:
    const QObject& ignored_;
};

}  // namespace

void DeliverQueuedCalls() {
    // Rounds of the event loop, each until a marker queued at its start has run. Queued calls run
    // in the order queued, so a round that delivered nothing but its marker found nothing queued
    // before it, and ran nothing that could queue more.
    QObject marker;
    DeliveryCounter counter(marker);
    do {
        counter.delivered = 0;
        bool markerRan = false;
        QMetaObject::invokeMethod(
            &marker, [&] { markerRan = true; }, Qt::QueuedConnection);
        while (!markerRan) QCoreApplication::processEvents();
    } while (counter.delivered > 0);
}

}  // namespace dx8::testing
