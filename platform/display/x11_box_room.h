#pragma once
// How much text SDL's X11 message box can show whole on the screen: SDL sizes the box to its
// text and never shrinks it, so a report naming a long path could push the box's end (the cause,
// and the OK button) off the screen. The room follows the size of the primary monitor and of the
// font the box draws with, less what the box and a window manager's frame take around the text.

#include <X11/Xlib.h>

#include <cstddef>

namespace display {

struct BoxRoom {
    std::size_t columns = 64;   // characters a line
    std::size_t lines = 1000;  // lines of text
};

// On the X server of `display`, the one the box will show on; the widest box SDL is given when
// `display` is null (no X server answers).
BoxRoom RoomForTheBox(Display* display);

}  // namespace display
