/*
 * Looks up windows by walking the whole tree from the root and comparing titles, reads their
 * properties and geometry, and asks the window manager to act on them through client messages to
 * the root. Property reads go through ReadProperty, and title searches through WindowsTitled. The
 * requests only flush and return, so a caller that needs their effect has to poll for it, as
 * OpenOtherApplicationWindow does for the focus.
 */
#include "tests/e2e/harness/x_windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "tests/e2e/harness/wait_until.h"

namespace e2e {
namespace {

// False creates an atom the server does not know yet, so a name no program has used still gives a
// valid atom.
Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

std::optional<std::string> Utf8Property(Display* display, Window window, const char* name) {
    const auto property = ReadProperty(display, window, Intern(display, name));
    if (!property) return std::nullopt;
    return std::string(property->bytes.begin(), property->bytes.end());
}

// Depth first, each window before its children and siblings from the bottom of the stack up. A
// window that vanishes during the walk stays in the list without children, so later calls on it
// can fail.
void CollectWindows(Display* display, Window window, std::vector<Window>& windows) {
    windows.push_back(window);
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) CollectWindows(display, children[i], windows);
    if (children) XFree(children);
}

std::vector<Window> WindowsTitled(Display* display, const std::string& title) {
    std::vector<Window> all, titled;
    CollectWindows(display, DefaultRootWindow(display), all);
    for (Window window : all) {
        if (WindowTitle(display, window) == title) titled.push_back(window);
    }
    return titled;
}

// Window managers select SubstructureRedirect on the root, so an event sent there with these masks
// reaches them rather than the window it names.
void SendToRoot(Display* display, Window window, const char* message, long first, long second = 0) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern(display, message);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

}  // namespace

// An absent property gives nullopt, but one of another type than asked for gives a Property with
// no items. A value longer than `maxLongs` units comes back cut, and the server then does not
// delete it.
std::optional<Property> ReadProperty(Display* display, Window window, Atom property, long maxLongs,
                                     bool deleteAfterwards, Atom type) {
    Property read;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, maxLongs, deleteAfterwards ? True : False, type, &read.type,
                           &read.format, &read.count, &remaining, &data) != Success ||
        !data) {
        return std::nullopt;
    }
    // Xlib widens 32-bit items to long, so where long has 8 bytes, 3 items of format 32 fill 24
    // bytes here, not 12.
    const std::size_t itemSize = read.format == 32 ? sizeof(long) : read.format == 16 ? sizeof(short) : 1;
    read.bytes.assign(data, data + read.count * itemSize);
    XFree(data);
    return read;
}

bool WindowManagerIsRunning(Display* display) {
    const auto check = ReadProperty(display, DefaultRootWindow(display), Intern(display, "_NET_SUPPORTING_WM_CHECK"), 1,
                                    false, XA_WINDOW);
    return check && check->count == 1;
}

std::string WindowTitle(Display* display, Window window) {
    // A _NET_WM_NAME that is present wins even when empty; WM_NAME counts only without it.
    if (auto name = Utf8Property(display, window, "_NET_WM_NAME")) return *name;
    if (auto name = Utf8Property(display, window, "WM_NAME")) return *name;
    return {};
}

std::vector<Window> FindViewableWindows(Display* display, const std::string& title) {
    std::vector<Window> viewable;
    for (Window window : WindowsTitled(display, title)) {
        XWindowAttributes attributes;
        // IsViewable needs the window and all its ancestors mapped. The call fails for a window
        // destroyed since the walk, which is then skipped.
        if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
            viewable.push_back(window);
        }
    }
    return viewable;
}

std::optional<Window> FindViewableWindow(Display* display, const std::string& title) {
    const std::vector<Window> viewable = FindViewableWindows(display, title);
    if (viewable.empty()) return std::nullopt;
    return viewable.front();
}

std::optional<Window> WaitForWindow(Display* display, const std::string& title) {
    std::optional<Window> found;
    // Each look overwrites `found`, so after a timeout it is empty and WaitUntil's own result is
    // not needed.
    WaitUntil([&] { return (found = FindViewableWindow(display, title)).has_value(); },
              PollEvery{std::chrono::milliseconds(10)});
    return found;
}

bool WindowExists(Display* display, const std::string& title) { return !WindowsTitled(display, title).empty(); }

Rect ClientRect(Display* display, Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int x = 0, y = 0;
    Window child;
    // The attributes give a position relative to the parent, which may be the window manager's
    // frame, so the inner origin is translated to the root instead. A client at 4,20 in a
    // borderless frame at 100,50 gives 104,70.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

std::vector<unsigned long> CardinalProperty(Display* display, Window window, const char* property) {
    std::vector<unsigned long> values;
    if (const auto read = ReadProperty(display, window, Intern(display, property));
        read && read->format == 32 && read->count > 0) {
        values.resize(read->count);
        // Items of format 32 are stored as longs, so the bytes fill `values` exactly; other
        // formats leave it empty.
        std::memcpy(values.data(), read->bytes.data(), read->bytes.size());
    }
    return values;
}

// Time first, then 2, which marks the request as a direct user action. Activate's message takes
// the same two values in the opposite order.
void RequestClose(Display* display, Window window) { SendToRoot(display, window, "_NET_CLOSE_WINDOW", CurrentTime, 2); }

void LeaveFullScreen(Display* display, Window window) {
    // The 0 means remove the state; the second value names which one.
    SendToRoot(display, window, "_NET_WM_STATE", 0, static_cast<long>(Intern(display, "_NET_WM_STATE_FULLSCREEN")));
}

void Activate(Display* display, Window window) { SendToRoot(display, window, "_NET_ACTIVE_WINDOW", 2, CurrentTime); }

// May return None or PointerRoot, which are not windows.
Window FocusedWindow(Display* display) {
    Window focused;
    int revert;
    XGetInputFocus(display, &focused, &revert);
    return focused;
}

bool HasFocusWithin(Display* display, Window window) {
    // Climbs from the focus towards the root and gives up after testing the root's direct child.
    // With the focus on the root itself, the parent is None and ends the loop.
    for (Window at = FocusedWindow(display); at != None && at != PointerRoot;) {
        if (at == window) return true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, at, &root, &parent, &children, &count)) return false;
        if (children) XFree(children);
        if (parent == root) return false;
        at = parent;
    }
    return false;
}

Window OpenOtherApplicationWindow(Display* display, const std::string& title, Rect where) {
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), where.x, where.y, static_cast<unsigned>(where.width),
                            static_cast<unsigned>(where.height), 0, 0, WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, window, title.c_str());
    // Asked for by the user, so that the window manager puts the window where the test wants it.
    XSizeHints placement{};
    placement.flags = USPosition | USSize;
    placement.x = where.x;
    placement.y = where.y;
    placement.width = where.width;
    placement.height = where.height;
    // Set before mapping, because the window manager reads the hints when it places the window.
    XSetWMNormalHints(display, window, &placement);
    XSelectInput(display, window, KeyPressMask | KeyReleaseMask | FocusChangeMask);
    XMapRaised(display, window);
    XSync(display, False);
    // The search goes by title, so the title must differ from that of every other viewable window.
    if (!WaitUntil([&] { return FindViewableWindow(display, title).has_value(); })) {
        throw std::runtime_error("the window manager never showed \"" + title + "\"");
    }
    // On a loaded machine one request for the focus, made while the window manager still takes
    // the new window in beside a full-screen one, has gone unanswered: it is made again at each
    // look until the window has the focus.
    const bool focused = WaitUntil(
        [&] {
            XSync(display, False);
            if (FocusedWindow(display) == window) return true;
            Activate(display, window);
            return false;
        },
        PollEvery{std::chrono::milliseconds(100)});
    if (!focused) {
        const Window holder = FocusedWindow(display);
        throw std::runtime_error("\"" + title + "\" never got the focus: window " + std::to_string(holder) + " (\"" +
                                 (holder > PointerRoot ? WindowTitle(display, holder) : std::string()) + "\") kept it");
    }
    return window;
}

}  // namespace e2e
