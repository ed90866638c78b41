#pragma once
// Whether one window holds the keyboard focus, followed from its focus events on one connection
// in the order the server sent them, so that another event of that connection (a key) can be
// judged by the focus at the moment it came.
//
// The focus counts as the window's while keys go to it or into it: a move between the window
// and its inferiors changes nothing; another client's keyboard grab (a window manager's switcher,
// a screen reader's command keys) takes the focus away until the grab ends, and a focus change
// made meanwhile counts only once the grab has ended.

#include <X11/Xlib.h>

namespace x11 {

class WindowFocus {
public:
    // Selects the window's focus events on `display` and asks where the focus is now.
    WindowFocus(Display* display, Window window);

    // Follows a FocusIn or FocusOut of the window; returns whether the event was one.
    bool Follow(const XEvent& event);
    bool Held() const { return held_; }

private:
    Window window_;
    bool held_ = false;
};

}  // namespace x11
