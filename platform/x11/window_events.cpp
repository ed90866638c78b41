/*
 * Sorts raw xcb events into the kinds the window watches act on, and edits the position flags in a
 * window's WM_NORMAL_HINTS. The edit waits for the property's reply, changes its first value and
 * writes the whole list back, so the other hints survive.
 */
#include "platform/x11/window_events.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace x11 {
namespace {

// WM_NORMAL_HINTS' flags, the first of its values (ICCCM 4.1.2.3).
constexpr std::uint32_t UserPosition = 1, ProgramPosition = 4;

}  // namespace

WindowEvent ReadWindowEvent(const void* xcbEvent) {
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    // The top bit marks an event sent by another client through SendEvent; without the mask such
    // an event would match no case.
    switch (event->response_type & 0x7F) {
        case XCB_DESTROY_NOTIFY:
            return {WindowEvent::Kind::Destroyed, static_cast<const xcb_destroy_notify_event_t*>(xcbEvent)->window};
        case XCB_PROPERTY_NOTIFY: {
            const auto* changed = static_cast<const xcb_property_notify_event_t*>(xcbEvent);
            if (changed->atom == XCB_ATOM_WM_NORMAL_HINTS && changed->state == XCB_PROPERTY_NEW_VALUE)
                return {WindowEvent::Kind::SizeHintsWritten, changed->window};
            return {};
        }
        default: return {};
    }
}

void MarkPositionAsTheProgramsChoice(xcb_connection_t* connection, std::uint32_t window) {
    // The length counts 32-bit units: up to 128 bytes, more than the 18 values of WM_SIZE_HINTS.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 32);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    std::vector<std::uint32_t> hints(values, values + xcb_get_property_value_length(reply.get()) / 4);
    if ((hints[0] & UserPosition) == 0) return;
    // Flags 0x209 become 0x20C: bit 0 cleared, bit 2 set, the rest kept.
    hints[0] = (hints[0] & ~UserPosition) | ProgramPosition;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    // xcb buffers requests; unflushed, the change could sit there unsent.
    xcb_flush(connection);
}

}  // namespace x11
