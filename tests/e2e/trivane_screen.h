#pragma once
// Trivane running in a private X server with openbox, beside another application's window that
// has the focus, and what its keys look like on the screen.
//
// A key "looks pressed" when its rectangle on the screen is clearly darker than it was in the
// picture taken while no key was held: the judgement is made from the server's pixels alone.

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/harness/child_process.h"
#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/x_session.h"
#include "tests/e2e/harness/x_windows.h"

namespace trivane_e2e {

inline const std::string MainTitle = "Trivane - Keyboard";

struct KeyOnScreen {
    int scanCode;
    e2e::Rect rect;  // root coordinates
};

// The interval of Trivane's key timer, in milliseconds.
constexpr int KeyTimerInterval = 120;
// How long a key stays shown pressed before Trivane tells it is held, in milliseconds.
constexpr int HeldKeyDelay = 500;

// How Trivane is started beyond the X server's window system and keyboard: NAME=value entries
// added to its environment, and libraries preloaded into it.
struct Setting {
    std::vector<std::string> environment;
    std::vector<std::string> preloads;
    int descriptorLimit = 0;  // as `ulimit -n` sets it; 0 leaves the test's own
};

// The fake device nodes in `folder` as the only kernel keyboards: the fake, preloaded, serves them
// as /dev/input.
Setting FakeKeyboards(const std::string& folder);
// A Wayland session (a compositor's socket, on which nothing answers) whose only kernel keyboards
// are the fake device nodes in `folder`. The windows still go to the test's X server, by Trivane's
// own choice of window system.
Setting WaylandWithFakeKeyboards(const std::string& folder);

class RunningTrivane {
public:
    // Starts Trivane on the X server's window system and keyboard, unless `setting` says
    // otherwise; waits for its window, opens and focuses another application's window below
    // it, and takes the idle picture. Throws if any of that fails.
    explicit RunningTrivane(const std::string& program, const Setting& setting = {});

    Display* Connection() const { return session_.Connection(); }
    e2e::XSession& Session() { return session_; }
    e2e::ChildProcess& Program() { return *program_; }
    Window MainWindow() const { return window_; }
    Window OtherWindow() const { return other_; }
    e2e::Rect Client() const { return client_; }

    // The keys that were clearly darker than most keys in the idle picture: those that looked
    // pressed when no key was held.
    std::set<int> KeysLookingPressedWhenIdle() const;
    // The scan codes of the keys that look pressed on the screen now, against the idle picture.
    std::set<int> KeysLookingPressed();
    // Whether this key looks pressed now; reads only that key's rectangle.
    bool LooksPressed(const KeyOnScreen& key);
    const KeyOnScreen& Key(int scanCode) const;

    // Polls the screen until exactly `expected` look pressed, or the wait limit is reached.
    bool WaitForPressed(const std::set<int>& expected);

private:
    bool DarkerThanIdle(const e2e::Image& now, const KeyOnScreen& key, int originX, int originY) const;

    e2e::XSession session_;
    std::unique_ptr<e2e::ChildProcess> program_;
    Window window_ = 0;
    Window other_ = 0;
    e2e::Rect client_;
    std::vector<KeyOnScreen> keys_;
    e2e::Image idle_;  // the client area with no key held
};

}  // namespace trivane_e2e
