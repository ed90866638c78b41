#pragma once
// A connection of its own to the X server named by DISPLAY, on which every key typed into any
// window is heard: XInput 2 raw key events of all master devices, selected on the root window.
// The loss of the server is noted on the connection instead of ending the process.
//
// The keys come on this connection, so whatever must be judged at the moment a key came (which
// window holds the input focus then) is followed on it too (WatchFocusOf).
//
// Lacks: servers whose key codes are not kernel key code + 8 (the evdev and libinput drivers,
// Xvfb and Xwayland all number them so).

// Before Xlib, whose macro Status would rename rt::Status in it.
#include "platform/runtime/result.h"

#include <X11/Xlib.h>

#include <bitset>
#include <memory>
#include <optional>
#include <string>

#include "platform/x11/window_focus.h"

namespace x11 {

// Indexed by the kernel's key code.
using KernelKeys = std::bitset<256>;

class KeyConnection {
public:
    // The keys of the X server named by DISPLAY; fails (with why) without DISPLAY, a server that
    // answers, or XInput 2.
    static rt::Result<std::unique_ptr<KeyConnection>> Open();

    ~KeyConnection();
    KeyConnection(const KeyConnection&) = delete;
    KeyConnection& operator=(const KeyConnection&) = delete;

    // Readable when events may have come; watch it and call ReadKeyEvents.
    int Descriptor() const { return ConnectionNumber(display_); }

    // Sets `keys` to the keys down now; false, leaving it as it was, once the connection is lost.
    bool ReadKeysDown(KernelKeys& keys);
    // Reads every event that has come; whether any was a key going down or up, or the watched
    // window's focus coming or going.
    bool ReadKeyEvents();

    // From now on judges every key that goes down by whether `window` holds the keyboard focus at
    // that moment. Both answers below are as of the last event read.
    void WatchFocusOf(Window window);
    bool WindowHoldsFocus() const { return focus_ && !windowMissing_ && focus_->Held(); }
    // The keys down that went down while the window held the focus.
    const KernelKeys& KeysTypedIntoWindow() const { return typedIntoWindow_; }
    bool IsLost() const { return lost_; }
    // "the keyboard lost the connection to the X server :1 (Broken pipe)", once lost.
    std::string Loss() const;

private:
    KeyConnection(Display* display, int xinputOpcode);
    static void OnLoss(Display* display, void* self);
    static void OnWindowMissing(void* self);

    Display* display_;
    int xinputOpcode_;
    bool lost_ = false;
    int lostErrno_ = 0;
    std::optional<WindowFocus> focus_;
    Window watchedWindow_ = None;
    bool windowMissing_ = false;
    KernelKeys typedIntoWindow_;
};

}  // namespace x11
