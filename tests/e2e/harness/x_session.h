#pragma once
// A private X server (Xvfb on a display number of its own) with the openbox window manager, and
// the harness's own connection to it.

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/harness/child_process.h"

namespace e2e {

struct ScreenOptions {
    int width = 640;
    int height = 480;
    int depth = 24;
    bool windowManager = true;
    // The screen split into a left and a right monitor of half its width, the right one primary.
    bool twoMonitors = false;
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

    // Starts a program on this display; `environment` adds NAME=value entries.
    std::unique_ptr<ChildProcess> Start(const std::string& path,
                                        const std::vector<std::string>& environment = {},
                                        const std::vector<std::string>& arguments = {}) const;

private:
    std::string displayName_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> windowManager_;
    Display* display_ = nullptr;
};

}  // namespace e2e
