#include "tests/e2e/harness/x_session.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "tests/e2e/harness/monitors.h"
#include "tests/e2e/harness/private_folder.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/x_windows.h"

namespace e2e {
namespace {

// Reads the display number that Xvfb writes to the descriptor given with -displayfd.
std::string ReadDisplayNumber(int descriptor) {
    std::string number;
    pollfd waiting{descriptor, POLLIN, 0};
    const int limit = static_cast<int>(std::chrono::milliseconds(WaitLimit).count());
    while (poll(&waiting, 1, limit) > 0) {
        char c;
        if (read(descriptor, &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    if (number.empty()) throw std::runtime_error("the X server did not start");
    return number;
}

int NoErrorExit(Display*, XErrorEvent*) { return 0; }

// Whether the window manager took `window` into a frame of its own.
bool Framed(Display* display, Window window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    return parent != root;
}

// Waits until the window manager runs and maps a new window into its frame. A request made before
// it redirects map requests maps the window without it, and one made between can stay
// unanswered: the window is mapped again at each look until the window manager has taken it.
bool WindowManagerMapsWindows(Display* display) {
    const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const bool mapped = WaitUntil(
        [&] {
            XWindowAttributes attributes;
            const bool viewable =
                XGetWindowAttributes(display, probe, &attributes) && attributes.map_state == IsViewable;
            if (viewable && Framed(display, probe)) return true;
            if (viewable) XUnmapWindow(display, probe);
            XMapWindow(display, probe);
            XSync(display, False);
            return false;
        },
        PollEvery{std::chrono::milliseconds(200)});
    XDestroyWindow(display, probe);
    XSync(display, False);
    return mapped;
}

// Starts an X server that says its display number on a descriptor given with -displayfd.
std::unique_ptr<ChildProcess> StartServer(const std::string& path, std::vector<std::string> arguments,
                                          const std::vector<std::string>& environment, std::string& displayName) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    arguments.insert(arguments.begin(), {"-displayfd", std::to_string(pipeEnds[1])});
    auto server = std::make_unique<ChildProcess>(path, arguments, environment);
    close(pipeEnds[1]);
    displayName = std::string(":").append(ReadDisplayNumber(pipeEnds[0]));
    close(pipeEnds[0]);
    return server;
}

}  // namespace

XSession::XSession(ScreenOptions options) {
    const std::string screen =
        std::to_string(options.width) + "x" + std::to_string(options.height) + "x" + std::to_string(options.depth);
    if (options.resizable) {
        std::string hostName;
        host_ = StartServer("/usr/bin/Xvfb", {"-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, {}, hostName);
        server_ = StartServer("/usr/bin/Xephyr", {"-screen", screen, "-resizeable", "-nolisten", "tcp", "-noreset"},
                              {"DISPLAY=" + hostName}, displayName_);
    } else {
        server_ =
            StartServer("/usr/bin/Xvfb", {"-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, {}, displayName_);
    }

    display_ = XOpenDisplay(displayName_.c_str());
    if (!display_) throw std::runtime_error("cannot connect to " + displayName_);
    XSetErrorHandler(NoErrorExit);
    // Before the window manager starts, so that it sees the monitors from the start.
    if (options.twoMonitors) SplitIntoTwoMonitors(display_);

    if (options.windowManager) {
        windowManager_ = StartWindowManager(options.family);
        if (!WindowManagerMapsWindows(display_)) {
            throw std::runtime_error("the window manager did not start: " + windowManager_->StandardError());
        }
    }
}

XSession::~XSession() {
    server_->Continue();
    if (windowManager_) windowManager_->Continue();
    windowManager_.reset();
    if (display_) XCloseDisplay(display_);
    server_.reset();
    host_.reset();
    std::error_code ignored;
    if (!windowManagerFolder_.empty()) std::filesystem::remove_all(windowManagerFolder_, ignored);
}

std::unique_ptr<ChildProcess> XSession::StartWindowManager(WindowManagerFamily family) {
    switch (family) {
        case WindowManagerFamily::Twm: return Start("/usr/bin/twm", {}, {"-f", E2E_TWM_CONFIG});
        case WindowManagerFamily::Mutter:
            // Its settings in memory and its runtime folder its own, so that sessions side by
            // side share nothing; its own group, so that ending the bus's launcher ends mutter too.
            windowManagerFolder_ = MakePrivateFolder("mutter-x11");
            return std::make_unique<ChildProcess>(
                "/usr/bin/dbus-run-session",
                std::vector<std::string>{"--", "/usr/bin/mutter", "--x11", "--replace", "--sm-disable"},
                std::vector<std::string>{"DISPLAY=" + displayName_, "XDG_RUNTIME_DIR=" + windowManagerFolder_,
                                         "HOME=" + windowManagerFolder_, "GSETTINGS_BACKEND=memory", "WAYLAND_DISPLAY"},
                Launch{std::nullopt, false, true});
        case WindowManagerFamily::Openbox: break;
    }
    return Start("/usr/bin/openbox", {}, {"--config-file", E2E_OPENBOX_CONFIG, "--sm-disable"});
}

Window XSession::Root() const { return DefaultRootWindow(display_); }

ChildProcess& XSession::WindowManager() const {
    if (!windowManager_) throw std::logic_error("this session has no window manager");
    return *windowManager_;
}

std::unique_ptr<ChildProcess> XSession::Start(const std::string& path, const std::vector<std::string>& environment,
                                              const std::vector<std::string>& arguments) const {
    std::vector<std::string> all{"DISPLAY=" + displayName_};
    all.insert(all.end(), environment.begin(), environment.end());
    return std::make_unique<ChildProcess>(path, arguments, all);
}

}  // namespace e2e
