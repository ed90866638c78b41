/*
 * Listens to raw key events on a private X connection and follows one window's focus in the same
 * event stream, so that each key press is judged by the focus at its place in that order. Open
 * checks the server and selects the events, WatchFocusOf names the window, and ReadKeyEvents then
 * keeps the set of keys typed into it. ReadKeysDown asks the server for the whole keyboard
 * instead, whatever the focus. Once the loss handler has set lost_, both readers stop touching the
 * connection.
 */
#include "platform/x11/key_connection.h"

#include <X11/extensions/XInput2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/x11/xlib_error_handlers.h"

namespace x11 {
namespace {

// X servers with the evdev or libinput driver number their keys as kernel key code + 8.
constexpr int XKeyCodeOffset = 8;

bool SelectRawKeyEvents(Display* display) {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    return XISelectEvents(display, DefaultRootWindow(display), &mask, 1) == Success;
}

}  // namespace

rt::Result<std::unique_ptr<KeyConnection>> KeyConnection::Open() {
    using Opened = rt::Result<std::unique_ptr<KeyConnection>>;
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return Opened::Failure(rt::E_FAIL, "X11: DISPLAY is not set");
    Display* display = XOpenDisplay(name);
    if (display == nullptr) return Opened::Failure(rt::E_FAIL, std::string("X11: cannot open the display ") + name);
    int opcode = 0, firstEvent = 0, firstError = 0;
    // Goes in as the version wanted, 2.2, and comes back as the one the server offers.
    int major = 2, minor = 2;
    std::string why;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError)) {
        why = std::string("X11: the X server ") + name + " offers no XInput extension";
    } else if (XIQueryVersion(display, &major, &minor) != Success || major < 2) {
        why = std::string("X11: the X server ") + name + " offers no XInput 2";
    } else if (!SelectRawKeyEvents(display)) {
        why = std::string("X11: the X server ") + name + " refused raw key events";
    } else {
        // From here the connection owns the display and closes it; the failing branches reach the
        // XCloseDisplay below instead.
        std::unique_ptr<KeyConnection> connection(new KeyConnection(display, opcode));
        // The selection is in force once the server has answered a round trip.
        XSync(display, False);
        // Events that XSync has already moved into Xlib's queue no longer make the descriptor
        // readable, so they are read here.
        connection->ReadKeyEvents();
        return Opened::From(std::move(connection));
    }
    XCloseDisplay(display);
    return Opened::Failure(rt::E_FAIL, why);
}

KeyConnection::KeyConnection(Display* display, int xinputOpcode) : display_(display), xinputOpcode_(xinputOpcode) {
    // The loss of the server is the loss of the keyboard, not the end of the program.
    WatchForLoss(display_, &KeyConnection::OnLoss, this);
}

KeyConnection::~KeyConnection() {
    // The window's watch ends while the display is still open; the loss watch stays until after
    // the close, which itself talks to the server.
    if (watchedWindow_ != None) StopWatchingResource(display_, watchedWindow_);
    XCloseDisplay(display_);
    StopWatching(display_);
}

void KeyConnection::OnLoss(Display*, void* self) {
    auto* connection = static_cast<KeyConnection*>(self);
    connection->lost_ = true;
    // Saved at once, before a later call can overwrite errno; Loss turns it into text.
    connection->lostErrno_ = errno;
}

bool KeyConnection::ReadKeysDown(KernelKeys& keys) {
    if (lost_) return false;
    char keymap[32];
    XQueryKeymap(display_, keymap);
    // The query itself may discover the loss, and then keymap holds no answer, so keys must not be
    // touched yet.
    if (lost_) return false;
    keys.reset();
    // One bit per X key code, lowest bit first: code 38 is bit 6 of byte 4 and sets kernel key 30.
    for (int xKeyCode = XKeyCodeOffset; xKeyCode < 256; ++xKeyCode)
        if ((keymap[xKeyCode / 8] >> (xKeyCode % 8)) & 1) keys.set(static_cast<std::size_t>(xKeyCode - XKeyCodeOffset));
    return true;
}

bool KeyConnection::ReadKeyEvents() {
    bool changed = false;
    while (!lost_ && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        // Focus events are applied in the order they arrive, so a key read after one is judged by
        // the new focus.
        if (focus_ && focus_->Follow(event)) {
            changed = true;
            continue;
        }
        XGenericEventCookie& cookie = event.xcookie;
        if (cookie.type != GenericEvent || cookie.extension != xinputOpcode_ ||
            (cookie.evtype != XI_RawKeyPress && cookie.evtype != XI_RawKeyRelease))
            continue;
        changed = true;
        // The event's data has to be fetched separately, and freed again below once it has been.
        if (!XGetEventData(display_, &cookie)) continue;
        const int kernelKey = static_cast<const XIRawEvent*>(cookie.data)->detail - XKeyCodeOffset;
        // Numbers outside the bitset are skipped, since set would throw on them. A press sets the
        // bit only while the window holds the focus; a release clears it wherever the focus is.
        if (kernelKey >= 0 && kernelKey < static_cast<int>(typedIntoWindow_.size()))
            typedIntoWindow_.set(static_cast<std::size_t>(kernelKey),
                                 cookie.evtype == XI_RawKeyPress && WindowHoldsFocus());
        XFreeEventData(display_, &cookie);
    }
    return changed;
}

void KeyConnection::WatchFocusOf(Window window) {
    if (watchedWindow_ != None) StopWatchingResource(display_, watchedWindow_);
    // A window that is not on this server (the toolkit's window on Wayland, say) ends nothing:
    // its focus is nowhere to be had.
    watchedWindow_ = window;
    // Cleared before the new watch starts, so an error on the previous window does not count
    // against this one.
    windowMissing_ = false;
    WatchResource(display_, window, &KeyConnection::OnWindowMissing, this);
    focus_.emplace(display_, window);
    // Keys already held down do not count for the new window until they are pressed again.
    typedIntoWindow_.reset();
}

void KeyConnection::OnWindowMissing(void* self) { static_cast<KeyConnection*>(self)->windowMissing_ = true; }

std::string KeyConnection::Loss() const {
    return std::string("the keyboard lost the connection to the X server ") + DisplayString(display_) + " (" +
           std::strerror(lostErrno_) + ")";
}

}  // namespace x11
