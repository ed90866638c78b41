#include "platform/x11/window_focus.h"

namespace x11 {

WindowFocus::WindowFocus(Display* display, Window window) : window_(window) {
    XSelectInput(display, window, FocusChangeMask);
    // The focus events that come before the answer lead to the state it gives, so following them
    // afterwards, in order, leaves the state right.
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    held_ = focus == window;
}

bool WindowFocus::Follow(const XEvent& event) {
    if ((event.type != FocusIn && event.type != FocusOut) || event.xfocus.window != window_) return false;
    const XFocusChangeEvent& change = event.xfocus;
    // Meanwhile the keys go to the grabbing client; the event at the grab's end tells where
    // they go then.
    if (change.mode == NotifyWhileGrabbed) return true;
    switch (change.detail) {
        case NotifyAncestor:
        case NotifyVirtual:
        case NotifyNonlinear:
        case NotifyNonlinearVirtual:
        case NotifyPointer: held_ = change.type == FocusIn; break;
        default:  // NotifyInferior: the focus stays inside the window; the others concern the root
            break;
    }
    return true;
}

}  // namespace x11
