#pragma once
// Where Osmeric's controls are on the screen, and whether its box shows text.

#include <X11/Xlib.h>

#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/x_windows.h"

namespace osmeric_e2e {

inline const char* const MainTitle = "A GUID Generation Program";

// The box's and the button's places inside the client area, in pixels.
constexpr e2e::Rect TextBox{8, 40, 249, 19};
constexpr e2e::Rect Button{88, 80, 97, 25};

// The dark pixels inside the box's border, for the window whose client area is `client`: text
// shows as many, an empty box at most its text cursor.
inline int DarkPixelsInTheBox(Display* display, const e2e::Rect& client) {
    const e2e::Image box = e2e::Capture(
        display, {client.x + TextBox.x + 3, client.y + TextBox.y + 3, TextBox.width - 6, TextBox.height - 6});
    return box.CountNear({0, 0, 0}, 110);
}

}  // namespace osmeric_e2e
