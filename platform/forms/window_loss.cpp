#include "platform/forms/window_loss.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>

#include "platform/forms/native_window.h"
#include "platform/runtime/program.h"

namespace forms {
namespace {

// A window learns of its own destruction (structure notification, which the toolkit asks for on
// every top-level window). One that we destroyed ourselves no longer has its native window by the
// time the notification is read.
class WindowLossWatch final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (const QWindow* window = TopLevelWindowWithId(destroyed->window))
            rt::EndOnFatalError("another program destroyed the window \"" + window->title().toStdString() + "\"");
        return false;
    }
};

}  // namespace

void EndWhenAnotherProgramDestroysAWindow(QCoreApplication& application) {
    if (QGuiApplication::platformName() != "xcb") return;
    static WindowLossWatch watch;
    application.installNativeEventFilter(&watch);
}

}  // namespace forms
