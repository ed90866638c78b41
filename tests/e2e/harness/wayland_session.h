#pragma once
// A real Wayland compositor for a test, and programs started as its native clients:
//   - weston with its X11 backend inside a private Xvfb, with the pixman renderer (its screenshots
//     are blank without it). Its window fills the Xvfb screen, so what it shows is read from
//     Xvfb, and its seat takes XTest keys.
//   - GNOME's mutter (`mutter --nested --wayland`) and KDE's kwin (`kwin_wayland --x11-display`),
//     each nested in a private Xvfb of the output's size and on a D-Bus session bus of its own,
//     with XWayland or without it. As with weston, what they show is read from the Xvfb and keys
//     are XTest's on the Xvfb.
//   - sway with its headless backend. sway refuses to run as root, so when the test runs as root
//     the compositor runs as the unprivileged user that scripts/setup creates, with a runtime
//     folder of its own (mode 0700). Screenshots come from grim, keys from wtype's virtual
//     keyboard, the window list from swaymsg.
// A program started here runs as the test's own user with WAYLAND_DISPLAY set to the socket's
// absolute path, a runtime folder of its own and no DISPLAY.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/child_process.h"
#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/x_session.h"

namespace e2e {

enum class Compositor { Weston, Sway, Mutter, Kwin };
std::string NameOf(Compositor compositor);

// Whether the compositor serves X11 programs too, through an XWayland server of its own (weston and
// sway always do).
enum class XWayland { Served, NotServed };

// The user that runs compositors refusing root.
inline constexpr const char* CompositorUser = "snowkeysguids-e2e";

class WaylandSession {
public:
    explicit WaylandSession(Compositor compositor, int width = 1024, int height = 768,
                            XWayland xwayland = XWayland::Served);
    ~WaylandSession();
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    Compositor Kind() const { return compositor_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The compositor's socket, as an absolute path.
    const std::string& SocketPath() const { return socket_; }

    // Starts a program as a native Wayland client; `environment` adds NAME=value entries.
    std::unique_ptr<ChildProcess> Start(const std::string& path, const std::vector<std::string>& environment = {},
                                        const std::vector<std::string>& arguments = {}) const;
    // Starts it with DISPLAY naming the compositor's XWayland as well, as in a Wayland desktop
    // session.
    std::unique_ptr<ChildProcess> StartWithXWayland(const std::string& path,
                                                    const std::vector<std::string>& environment = {}) const;
    pid_t CompositorPid() const { return compositor_process_->Pid(); }
    // The compositor's XWayland display (":N").
    const std::string& XWaylandDisplay() const { return xwaylandDisplay_; }

    bool CompositorRunning() const { return compositor_process_->IsRunning(); }
    // Ends the compositor, as its crash or the end of the session does to its clients.
    void EndCompositor() { compositor_process_->Kill(); }
    std::string CompositorLog() const { return compositor_process_->StandardError(); }

    // The whole output as the compositor shows it.
    Image Screenshot() const;
    // The X server the nested compositors (weston, mutter, kwin) show their output in, whose
    // pixels are the output's and whose XTest keys reach the compositor's seat; nothing for sway.
    Display* HostConnection() const { return xvfb_ ? xvfb_->Connection() : nullptr; }
    // Taps the key named as in XKB ("Escape", "Return", "a") on the compositor's seat, with
    // `modifier` ("ctrl", "shift", ...) held when given.
    void TapKey(const std::string& key, const std::string& modifier = "") const;
    // Taps `key` until `done` holds: on sway a key typed through a fresh virtual keyboard is
    // sometimes dropped even once sway lists the keyboard. Only for keys that may come twice.
    template <typename Condition>
    bool TapKeyUntil(const std::string& key, Condition&& done) const {
        return WaitUntil(
            [&] {
                if (done()) return true;
                TapKey(key);
                return false;
            },
            PollEvery{std::chrono::milliseconds(200)});
    }
    // Presses `key` on a virtual keyboard of its own and holds it down until the returned wtype
    // is ended (sway only).
    std::unique_ptr<ChildProcess> HoldKey(const std::string& key) const;
    // sway's window tree as JSON, from swaymsg (sway only).
    std::string WindowTree() const;
    // Runs a sway command, such as "[app_id=zenity] kill" (sway only).
    void SwayCommand(const std::string& command) const;

private:
    void StartWeston();
    void StartSway();
    void StartNested(XWayland xwayland);
    std::string SwayMessage(const std::string& type) const;
    // wtype running `commands` once sway lists its keyboard.
    std::unique_ptr<ChildProcess> StartVirtualKeyboard(const std::vector<std::string>& commands) const;
    std::vector<std::string> ClientEnvironment() const;

    Compositor compositor_;
    int width_;
    int height_;
    std::optional<XSession> xvfb_;  // weston's
    std::string compositorFolder_;  // the compositor's runtime folder
    std::string clientFolder_;      // the programs' runtime folder
    std::string socket_;
    std::string swaySocket_;
    std::string xwaylandDisplay_;
    std::string xwaylandAuthority_;  // XAUTHORITY for the XWayland display, where it needs one
    std::unique_ptr<ChildProcess> compositor_process_;
};

}  // namespace e2e
