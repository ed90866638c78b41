#include "platform/forms/program_position.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/forms/native_window.h"

namespace forms {
namespace {

constexpr const char* ProgramPositionProperty = "forms-program-position";

// WM_NORMAL_HINTS' flags, the first of its values (ICCCM 4.1.2.3).
constexpr std::uint32_t UserPosition = 1, ProgramPosition = 4;

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Rewrites the window's size hints with the position marked the program's, if it is marked the
// user's; the rewrite is one more property change, which finds nothing left to do.
void RewritePositionFlag(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 32);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    std::vector<std::uint32_t> hints(values, values + xcb_get_property_value_length(reply.get()) / 4);
    if ((hints[0] & UserPosition) == 0) return;
    hints[0] = (hints[0] & ~UserPosition) | ProgramPosition;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                        32, static_cast<std::uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}

// Qt asks for property notifications on every top-level window; each rewrite of the size hints
// by Qt (at creation, before mapping, after every move) shows up here.
class SizeHintsWatch final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
        const auto* changed = static_cast<const xcb_property_notify_event_t*>(message);
        if (changed->atom != XCB_ATOM_WM_NORMAL_HINTS || changed->state != XCB_PROPERTY_NEW_VALUE) return false;
        const QWindow* window = TopLevelWindowWithId(changed->window);
        if (window && window->property(ProgramPositionProperty).toBool())
            RewritePositionFlag(Connection(), changed->window);
        return false;
    }
};

}  // namespace

void MarkPositionAsTheProgramsChoice(QWidget& window) {
    if (QGuiApplication::platformName() != "xcb") return;
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) return;
    static SizeHintsWatch watch;
    static const bool installed = (QCoreApplication::instance()->installNativeEventFilter(&watch), true);
    (void)installed;
    const auto native = static_cast<xcb_window_t>(window.winId());
    window.windowHandle()->setProperty(ProgramPositionProperty, true);
    RewritePositionFlag(connection, native);
}

}  // namespace forms
