#pragma once
// Finding, measuring, focusing and closing top-level windows as a user or the window manager would.

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

bool WindowManagerIsRunning(Display* display);

// A window property as the server gives it: its type, its format (8, 16 or 32 bits an item) and
// its items, of which Xlib hands 32-bit ones as longs.
struct Property {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    std::vector<unsigned char> bytes;
};
// Reads up to `maxLongs` 32-bit units of the property, of `type` (any type by default), and
// deletes it afterwards when asked; nothing when the window has no such property.
std::optional<Property> ReadProperty(Display* display, Window window, Atom property, long maxLongs = 1024,
                                     bool deleteAfterwards = false, Atom type = AnyPropertyType);

// The client window whose title (_NET_WM_NAME or WM_NAME) is `title`, if one is viewable; and
// every such window.
std::optional<Window> FindViewableWindow(Display* display, const std::string& title);
std::vector<Window> FindViewableWindows(Display* display, const std::string& title);
// Waits for such a window; nothing if none shows within the wait limit.
std::optional<Window> WaitForWindow(Display* display, const std::string& title);
// Whether any window with that title, viewable or not, exists.
bool WindowExists(Display* display, const std::string& title);

// The window's inside (its client area) in root coordinates.
Rect ClientRect(Display* display, Window window);
std::string WindowTitle(Display* display, Window window);
// Cardinal values of a window property, such as _NET_WM_ALLOWED_ACTIONS atoms or _NET_WM_STATE.
std::vector<unsigned long> CardinalProperty(Display* display, Window window, const char* property);

// Asks the window manager to close the window, as its close box does.
void RequestClose(Display* display, Window window);
// Asks the window manager to take the window out of full screen, as its menu or another program
// can at any time.
void LeaveFullScreen(Display* display, Window window);
// Asks the window manager to give the window the focus and raise it.
void Activate(Display* display, Window window);
Window FocusedWindow(Display* display);
// Whether the focus is on `window` or on a window inside it (GTK focuses a child of its own).
bool HasFocusWithin(Display* display, Window window);

// A plain top-level window of the harness's own, mapped and focused: "another application". Throws,
// saying which, when the window manager never shows it or never gives it the focus.
Window OpenOtherApplicationWindow(Display* display, const std::string& title, Rect where);

}  // namespace e2e
