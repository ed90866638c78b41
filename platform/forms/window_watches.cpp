#include "platform/forms/window_watches.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "platform/runtime/program.h"
#include "platform/x11/window_events.h"

namespace forms {
namespace {

constexpr const char* ProgramPositionProperty = "forms-program-position";

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The top-level window whose native window is `id`, or nullptr when it is none of ours or its
// native window is already gone: one that we destroyed ourselves no longer has it by the time
// the notification is read.
const QWindow* TopLevelWindowWithId(std::uint32_t id) {
    for (const QWindow* window : QGuiApplication::topLevelWindows())
        if (window->handle() != nullptr && window->winId() == id) return window;
    return nullptr;
}

class WindowEventFilter final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override {
        if (eventType != "xcb_generic_event_t") return false;
        const x11::WindowEvent event = x11::ReadWindowEvent(message);
        if (event.kind == x11::WindowEvent::Kind::Other) return false;
        const QWindow* window = TopLevelWindowWithId(event.window);
        if (window == nullptr) return false;
        if (event.kind == x11::WindowEvent::Kind::Destroyed)
            rt::EndOnFatalError("another program destroyed the window \"" + window->title().toStdString() + "\"");
        if (window->property(ProgramPositionProperty).toBool())
            x11::MarkPositionAsTheProgramsChoice(Connection(), event.window);
        return false;
    }
};

// Installing it again changes nothing.
void InstallTheFilter(QCoreApplication& application) {
    static WindowEventFilter filter;
    application.installNativeEventFilter(&filter);
}

}  // namespace

void WatchTheWindows(QCoreApplication& application) {
    if (QGuiApplication::platformName() == "xcb") InstallTheFilter(application);
}

void MarkPositionAsTheProgramsChoice(QWidget& window) {
    if (QGuiApplication::platformName() != "xcb") return;
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) return;
    InstallTheFilter(*QCoreApplication::instance());
    const auto native = static_cast<std::uint32_t>(window.winId());
    window.windowHandle()->setProperty(ProgramPositionProperty, true);
    x11::MarkPositionAsTheProgramsChoice(connection, native);
}

}  // namespace forms
