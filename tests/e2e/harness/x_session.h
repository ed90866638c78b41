#pragma once
// A private X server (Xvfb on a display number of its own, or Xephyr where the screen's size must
// change) with a window manager (openbox unless the test names another), and the harness's own
// connection to it.

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/harness/child_process.h"

namespace e2e {

// The window managers a session can start, each of its own family.
enum class WindowManagerFamily {
    Openbox,
    // A window manager that knows none of the desktop's window manager hints, full screen among
    // them.
    Twm,
    // GNOME's, as an X11 compositing window manager (`mutter --x11`), on a D-Bus session bus of
    // its own.
    Mutter,
};

struct ScreenOptions {
    int width = 640;
    int height = 480;
    int depth = 24;
    bool windowManager = true;
    WindowManagerFamily family = WindowManagerFamily::Openbox;
    // The screen split into a left and a right monitor of half its width, the right one primary.
    bool twoMonitors = false;
    // Xephyr inside an Xvfb of the largest size instead of Xvfb alone: a server whose screen
    // `xrandr -s` can make smaller or larger (up to the largest), as a monitor change does.
    bool resizable = false;
};

class XSession {
public:
    explicit XSession(ScreenOptions options = {});
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& DisplayName() const { return displayName_; }
    Display* Connection() const { return display_; }
    Window Root() const;
    // The X server and the window manager, to be stopped by a test (ChildProcess::Stop). The
    // harness's own connection must not be used while the server is stopped; the session lets
    // both go on before it ends.
    ChildProcess& Server() const { return *server_; }
    ChildProcess& WindowManager() const;

    // Starts a program on this display; `environment` adds NAME=value entries.
    std::unique_ptr<ChildProcess> Start(const std::string& path, const std::vector<std::string>& environment = {},
                                        const std::vector<std::string>& arguments = {}) const;

private:
    std::unique_ptr<ChildProcess> StartWindowManager(WindowManagerFamily family);

    std::string displayName_;
    std::string windowManagerFolder_;     // mutter's runtime folder and home
    std::unique_ptr<ChildProcess> host_;  // the Xvfb that shows a resizable server's window
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> windowManager_;
    Display* display_ = nullptr;
};

}  // namespace e2e
