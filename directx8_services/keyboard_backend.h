#pragma once
// What a keyboard device needs from the system: the whole key state at once, by scan code, and a
// call on the user-interface thread whenever it may have changed. One backend per way of reaching
// the keyboard (X11, kernel input).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/runtime/result.h"

namespace dx8 {

using KeyStates = std::array<std::uint8_t, 256>;
inline constexpr std::uint8_t KeyDown = 0x80;

class KeyboardBackend;

// What a window may tell others of the keyboard, as the display server says on the connection
// the keys come on: whether the window holds the keyboard focus, and which keys down went down
// while it did (KeyDown for each).
struct WindowFocus {
    bool held = false;
    KeyStates typedInto{};
};

// An opened keyboard, or DIERR_INPUTLOST and why none opened, and whether keyboards are there
// that this user may not read (the one failure that joining a group mends).
struct OpenedKeyboard : rt::Result<std::unique_ptr<KeyboardBackend>> {
    bool unreadable = false;

    static OpenedKeyboard From(std::unique_ptr<KeyboardBackend> backend) {
        return {rt::Result<std::unique_ptr<KeyboardBackend>>::From(std::move(backend))};
    }
    static OpenedKeyboard Failure(rt::Status status, std::string reason, bool unreadable = false) {
        return {rt::Result<std::unique_ptr<KeyboardBackend>>::Failure(status, std::move(reason)), unreadable};
    }
};

class KeyboardBackend {
public:
    virtual ~KeyboardBackend() = default;

    // Sets every byte: KeyDown for each key that is down, 0 for the rest. Returns false, leaving
    // `keys` as it was, while the keyboard is lost.
    virtual bool ReadKeys(KeyStates& keys) = 0;
    virtual bool IsLost() const = 0;
    // Opens the same keyboard again through the same backend, so that a keyboard that comes back
    // is read the way it was before it went. A backend that finds a keyboard coming back by
    // itself (the kernel one, through inotify) ends its loss on its own and opens nothing here.
    virtual OpenedKeyboard Reopen() const = 0;
    // `onChange` runs on the user-interface thread after keys went down or up, once when the
    // keyboard is lost, and once when it comes back by itself.
    virtual void SetChangeHandler(std::function<void()> onChange) = 0;

    // From now on judges every key that goes down by whether `window` (a native window handle)
    // holds the keyboard focus at that moment; a change of that focus counts as a change.
    virtual void WatchFocusOf(std::intptr_t window) = 0;
    // As of the last ReadKeys. A backend that cannot ask says the window holds no focus.
    virtual WindowFocus FocusOfWindow() const = 0;
};

// Opens the system keyboard through the first backend that works, or says why none did.
using KeyboardOpener = std::function<OpenedKeyboard()>;

}  // namespace dx8
