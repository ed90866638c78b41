#include "tests/e2e/harness/wayland_session.h"

#include <X11/Xlib.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "tests/e2e/harness/private_folder.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/x_input.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool IsSocket(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// Runs a command through the shell and gives what it writes to standard output.
std::string OutputOf(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
    std::string output;
    std::array<char, 4096> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), read);
    pclose(pipe);
    return output;
}

// Who runs a compositor that refuses root: the dedicated user when the test is root.
std::optional<std::pair<uid_t, gid_t>> UnprivilegedUser() {
    if (geteuid() != 0) return std::nullopt;
    const passwd* user = getpwnam(CompositorUser);
    if (user == nullptr) {
        throw std::runtime_error(std::string("the user ") + CompositorUser +
                                 " that runs sway for the tests is missing: run scripts/setup as root");
    }
    return std::pair{user->pw_uid, user->pw_gid};
}

KeySym X11KeyOf(const std::string& name) {
    static const std::map<std::string, std::string> modifiers{
        {"ctrl", "Control_L"}, {"shift", "Shift_L"}, {"alt", "Alt_L"}, {"logo", "Super_L"}};
    const auto modifier = modifiers.find(name);
    const KeySym key = XStringToKeysym((modifier != modifiers.end() ? modifier->second : name).c_str());
    if (key == NoSymbol) throw std::runtime_error("no key named " + name);
    return key;
}

// weston's own configuration: no panel, no screen lock, no animations, no on-screen keyboard
// over text boxes, and a background of its own colour, so that the test sees when the shell is
// up and what a window covers.
constexpr const char* WestonConfiguration = R"([core]
idle-time=0

[shell]
background-color=0xff203040
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none

[input-method]
path=
)";

// The colour of weston's bare background above.
constexpr Rgb WestonBackground{0x20, 0x30, 0x40};

// kwin_wayland carries a file capability (to raise its own limits). A machine that refuses to run
// such a file (a container without that capability) runs a copy of it, which carries none.
std::string KwinProgram(const std::string& folder) {
    constexpr const char* installed = "/usr/bin/kwin_wayland";
    static const bool refused = [] {
        ChildProcess probe(installed, {"--version"}, {"QT_QPA_PLATFORM=offscreen"});
        return probe.WaitForExit() == 127;
    }();
    if (!refused) return installed;
    const std::string copy = folder + "/kwin_wayland";
    fs::copy_file(installed, copy);
    return copy;
}

// Started by a compositor once it is up, with the environment it gives its clients: writes down
// the names of its sockets, then stays while the compositor's folder is there and the test runs,
// since mutter ends when the program it started ends. (The compositor starts it in a process
// group of its own and leaves it to init, so neither ending the compositor's group nor waiting
// for its parent would end it.)
std::string NamesScript() {
    return R"(#!/bin/sh
printf '%s\n%s\n%s\n%s\n' "$WAYLAND_DISPLAY" "$SWAYSOCK" "$DISPLAY" "$XAUTHORITY" > "$XDG_RUNTIME_DIR/names.part"
mv "$XDG_RUNTIME_DIR/names.part" "$XDG_RUNTIME_DIR/names"
exec >/dev/null 2>&1 </dev/null
while [ -d "$XDG_RUNTIME_DIR" ] && kill -0 )" +
           std::to_string(getpid()) + R"(; do sleep 1; done
)";
}

}  // namespace

std::string NameOf(Compositor compositor) {
    switch (compositor) {
        case Compositor::Weston: return "weston";
        case Compositor::Sway: return "sway";
        case Compositor::Mutter: return "mutter";
        case Compositor::Kwin: return "kwin";
    }
    return "";
}

WaylandSession::WaylandSession(Compositor compositor, int width, int height, XWayland xwayland)
    : compositor_(compositor), width_(width), height_(height), clientFolder_(MakePrivateFolder("client")) {
    switch (compositor) {
        case Compositor::Weston: StartWeston(); break;
        case Compositor::Sway: StartSway(); break;
        case Compositor::Mutter:
        case Compositor::Kwin: StartNested(xwayland); break;
    }
}

WaylandSession::~WaylandSession() {
    if (compositor_process_) compositor_process_->Kill();
    compositor_process_.reset();
    xvfb_.reset();
    std::error_code ignored;
    if (!compositorFolder_.empty()) fs::remove_all(compositorFolder_, ignored);
    fs::remove_all(clientFolder_, ignored);
}

void WaylandSession::StartWeston() {
    xvfb_.emplace(ScreenOptions{width_, height_, 24, false});
    compositorFolder_ = MakePrivateFolder("weston");
    WriteFile(compositorFolder_ + "/weston.ini", WestonConfiguration);
    compositor_process_ = xvfb_->Start(
        "/usr/bin/weston", {"XDG_RUNTIME_DIR=" + compositorFolder_, "WAYLAND_DISPLAY"},
        {"--backend=x11-backend.so", "--use-pixman", "--socket=wayland-e2e", "--width=" + std::to_string(width_),
         "--height=" + std::to_string(height_), "--config=" + compositorFolder_ + "/weston.ini", "--xwayland"});
    socket_ = compositorFolder_ + "/wayland-e2e";
    // Up once its window shows the shell's background: the socket comes before the shell.
    const bool up = WaitUntil(
        [&] {
            if (!compositor_process_->IsRunning()) return true;
            // All but weston's own pointer.
            return IsSocket(socket_) &&
                   Capture(xvfb_->Connection(), {0, 0, width_, height_}).CountNear(WestonBackground, 2) >
                       width_ * height_ * 99 / 100;
        },
        PollEvery{20ms});
    if (!up || !compositor_process_->IsRunning()) {
        throw std::runtime_error("weston did not start: " + compositor_process_->StandardError());
    }
    // weston names its XWayland display in its log, and starts the server on its first client.
    constexpr std::string_view listening = "xserver listening on display ";
    WaitUntil([&] { return compositor_process_->StandardError().find(listening) != std::string::npos; },
              PollEvery{20ms});
    const std::string log = compositor_process_->StandardError();
    if (const auto at = log.find(listening); at != std::string::npos) {
        const auto start = at + listening.size();
        xwaylandDisplay_ = log.substr(start, log.find('\n', start) - start);
    }
    // No window manager: the keyboard goes to the window under the pointer, weston's.
    MovePointer(xvfb_->Connection(), width_ / 2, height_ / 2);
}

void WaylandSession::StartSway() {
    const auto user = UnprivilegedUser();
    compositorFolder_ = MakePrivateFolder("sway", user);
    const std::string configuration = compositorFolder_ + "/config";
    // sway names its sockets to the programs it starts: one of them writes them down. XWayland
    // lets in only its own user; programs started by the test run as the test's user.
    const std::string started = compositorFolder_ + "/started.sh";
    WriteFile(
        started,
        std::string(user ? "xhost +si:localuser:" + std::string(getpwuid(geteuid())->pw_name) + " >/dev/null\n" : "") +
            "printf '%s\\n%s\\n%s\\n' \"$WAYLAND_DISPLAY\" \"$SWAYSOCK\" \"$DISPLAY\" "
            "> \"$XDG_RUNTIME_DIR/names.part\"\n"
            "mv \"$XDG_RUNTIME_DIR/names.part\" \"$XDG_RUNTIME_DIR/names\"\n");
    WriteFile(configuration, "output HEADLESS-1 mode " + std::to_string(width_) + "x" + std::to_string(height_) +
                                 " position 0 0\n"
                                 "default_border none\n"
                                 "default_floating_border none\n"
                                 "xwayland enable\n"
                                 "exec /bin/sh " +
                                 started + "\n");
    for (const std::string& file : {configuration, started}) {
        if (user && chown(file.c_str(), user->first, user->second) != 0) {
            throw std::runtime_error("cannot give " + file + " to sway's user");
        }
    }
    const std::string names = compositorFolder_ + "/names";
    const auto startSway = [&] {
        compositor_process_.reset();
        fs::remove(names);
        compositor_process_ = std::make_unique<ChildProcess>(
            "/usr/bin/sway", std::vector<std::string>{"--config", configuration},
            std::vector<std::string>{"XDG_RUNTIME_DIR=" + compositorFolder_, "HOME=" + compositorFolder_,
                                     "WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman",
                                     "WAYLAND_DISPLAY", "DISPLAY", "SWAYSOCK"},
            Launch{user, false, true});
    };
    // sway takes its XWayland display among :0 to :32 only, once, as it starts: when the X
    // servers of tests running alongside hold all of them, it serves no XWayland, and it starts
    // again until one is free. Up once it has named its display and holds the display's socket.
    startSway();
    std::string waylandDisplay;
    const bool up = WaitUntil(
        [&] {
            if (!compositor_process_->IsRunning()) return true;
            if (!fs::exists(names)) return false;
            std::ifstream file(names);
            std::getline(file, waylandDisplay);
            std::getline(file, swaySocket_);
            std::getline(file, xwaylandDisplay_);
            if (!xwaylandDisplay_.empty()) return IsSocket("/tmp/.X11-unix/X" + xwaylandDisplay_.substr(1));
            if (compositor_process_->StandardError().find("No display available") != std::string::npos)
                startSway();
            else
                return true;
            return false;
        },
        PollEvery{20ms});
    if (!up || !compositor_process_->IsRunning() || xwaylandDisplay_.empty()) {
        throw std::runtime_error("sway did not start with XWayland: " + compositor_process_->StandardError());
    }
    socket_ = waylandDisplay.starts_with('/') ? waylandDisplay : compositorFolder_ + "/" + waylandDisplay;
    if (!IsSocket(socket_)) throw std::runtime_error("sway named no socket: " + socket_);
}

void WaylandSession::StartNested(XWayland xwayland) {
    xvfb_.emplace(ScreenOptions{width_, height_, 24, false});
    compositorFolder_ = MakePrivateFolder(NameOf(compositor_));
    const std::string started = compositorFolder_ + "/started.sh";
    WriteFile(started, NamesScript(), 0755);
    const bool served = xwayland == XWayland::Served;
    constexpr const char* socketName = "wayland-e2e";
    std::vector<std::string> command{"--"};
    if (compositor_ == Compositor::Mutter) {
        command.insert(command.end(), {"/usr/bin/mutter", "--nested", "--wayland", "--sm-disable",
                                       std::string("--wayland-display=") + socketName});
        if (!served) command.push_back("--no-x11");
        command.insert(command.end(), {"--", started});
    } else {
        command.insert(command.end(), {KwinProgram(compositorFolder_), "--x11-display", xvfb_->DisplayName(), "--width",
                                       std::to_string(width_), "--height", std::to_string(height_), "--socket",
                                       socketName, "--no-lockscreen"});
        if (served) command.push_back("--xwayland");
        command.push_back(started);
    }
    // A session bus, a home, settings and a runtime folder of its own: compositors side by side
    // share nothing. The bus's launcher leads a group of its own, which ending it ends whole.
    compositor_process_ = std::make_unique<ChildProcess>(
        "/usr/bin/dbus-run-session", command,
        std::vector<std::string>{
            "DISPLAY=" + xvfb_->DisplayName(), "XDG_RUNTIME_DIR=" + compositorFolder_, "HOME=" + compositorFolder_,
            "GSETTINGS_BACKEND=memory",
            "MUTTER_DEBUG_DUMMY_MODE_SPECS=" + std::to_string(width_) + "x" + std::to_string(height_),
            "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM"},
        Launch{std::nullopt, false, true});
    // Up once it has run the script, which it starts when its sockets accept clients.
    const std::string names = compositorFolder_ + "/names";
    const bool up = WaitUntil([&] { return fs::exists(names) || !compositor_process_->IsRunning(); }, PollEvery{20ms});
    if (!up || !compositor_process_->IsRunning()) {
        throw std::runtime_error(NameOf(compositor_) + " did not start: " + compositor_process_->StandardError());
    }
    std::ifstream file(names);
    std::string ignored;
    std::getline(file, ignored);
    std::getline(file, ignored);
    std::getline(file, xwaylandDisplay_);
    std::getline(file, xwaylandAuthority_);
    // Without XWayland the script still has the Xvfb's DISPLAY that the compositor was given.
    if (!served) {
        xwaylandDisplay_.clear();
        xwaylandAuthority_.clear();
    }
    socket_ = compositorFolder_ + "/" + socketName;
    if (!IsSocket(socket_)) throw std::runtime_error(NameOf(compositor_) + " named no socket: " + socket_);
    if (served &&
        (xwaylandDisplay_.empty() ||
         !WaitUntil([&] { return IsSocket("/tmp/.X11-unix/X" + xwaylandDisplay_.substr(1)); }, PollEvery{20ms}))) {
        throw std::runtime_error(NameOf(compositor_) + " serves no XWayland: " + compositor_process_->StandardError());
    }
    // No window manager on the Xvfb: the keyboard goes to the window under the pointer, the
    // compositor's.
    MovePointer(xvfb_->Connection(), width_ / 2, height_ / 2);
}

std::vector<std::string> WaylandSession::ClientEnvironment() const {
    return {"WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + clientFolder_, "DISPLAY"};
}

std::unique_ptr<ChildProcess> WaylandSession::Start(const std::string& path,
                                                    const std::vector<std::string>& environment,
                                                    const std::vector<std::string>& arguments) const {
    std::vector<std::string> all = ClientEnvironment();
    all.insert(all.end(), environment.begin(), environment.end());
    return std::make_unique<ChildProcess>(path, arguments, all);
}

std::unique_ptr<ChildProcess> WaylandSession::StartWithXWayland(const std::string& path,
                                                                const std::vector<std::string>& environment) const {
    if (xwaylandDisplay_.empty()) throw std::runtime_error(NameOf(compositor_) + " serves no XWayland here");
    std::vector<std::string> all = ClientEnvironment();
    all.push_back("DISPLAY=" + xwaylandDisplay_);
    all.push_back(xwaylandAuthority_.empty() ? "XAUTHORITY" : "XAUTHORITY=" + xwaylandAuthority_);
    all.insert(all.end(), environment.begin(), environment.end());
    return std::make_unique<ChildProcess>(path, std::vector<std::string>{}, all);
}

Image WaylandSession::Screenshot() const {
    if (xvfb_) return Capture(xvfb_->Connection(), {0, 0, width_, height_});
    const std::string file = clientFolder_ + "/screenshot.ppm";
    ChildProcess grim("/usr/bin/grim", {"-t", "ppm", file}, ClientEnvironment());
    if (grim.WaitForExit() != 0) {
        throw std::runtime_error("grim failed" + std::string(CompositorRunning() ? ": " : ", sway is gone: ") +
                                 grim.StandardError());
    }
    return ReadPpm(file);
}

void WaylandSession::TapKey(const std::string& key, const std::string& modifier) const {
    if (xvfb_) {
        if (modifier.empty())
            e2e::TapKey(xvfb_->Connection(), X11KeyOf(key));
        else
            TapKeyWith(xvfb_->Connection(), X11KeyOf(modifier), X11KeyOf(key));
        return;
    }
    std::vector<std::string> commands;
    if (!modifier.empty()) commands.insert(commands.end(), {"-M", modifier});
    commands.insert(commands.end(), {"-k", key});
    if (!modifier.empty()) commands.insert(commands.end(), {"-m", modifier});
    const auto wtype = StartVirtualKeyboard(commands);
    if (wtype->WaitForExit() != 0) throw std::runtime_error("wtype failed: " + wtype->StandardError());
}

std::unique_ptr<ChildProcess> WaylandSession::HoldKey(const std::string& key) const {
    if (xvfb_) throw std::runtime_error("HoldKey needs sway");
    // wtype holds the key through its pause, far longer than any test runs; the test ends it.
    return StartVirtualKeyboard({"-P", key, "-s", "86400000"});
}

std::unique_ptr<ChildProcess> WaylandSession::StartVirtualKeyboard(const std::vector<std::string>& commands) const {
    // wtype makes a virtual keyboard and types at once; sway drops what a keyboard types before
    // it has taken the keyboard in. So wtype first reads its standard input, held open until
    // sway lists the keyboard, and only then runs `commands`.
    const auto keyboards = [&] {
        const std::string inputs = SwayMessage("get_inputs");
        int count = 0;
        for (std::size_t at = inputs.find("virtual_keyboard"); at != std::string::npos;
             at = inputs.find("virtual_keyboard", at + 1)) {
            ++count;
        }
        return count;
    };
    if (!WaitUntil([&] { return keyboards() == 0; }, PollEvery{20ms})) throw std::runtime_error("an old wtype stays");
    std::vector<std::string> arguments{"-"};
    arguments.insert(arguments.end(), commands.begin(), commands.end());
    auto wtype =
        std::make_unique<ChildProcess>("/usr/bin/wtype", arguments, ClientEnvironment(), Launch{std::nullopt, true});
    if (!WaitUntil([&] { return keyboards() > 0 || !wtype->IsRunning(); }, PollEvery{20ms})) {
        throw std::runtime_error("sway never listed wtype's keyboard");
    }
    wtype->CloseInput();
    return wtype;
}

std::string WaylandSession::SwayMessage(const std::string& type) const {
    if (swaySocket_.empty()) throw std::runtime_error("swaymsg needs sway");
    return OutputOf("SWAYSOCK='" + swaySocket_ + "' /usr/bin/swaymsg -r -t " + type + " 2>/dev/null");
}

std::string WaylandSession::WindowTree() const { return SwayMessage("get_tree"); }

void WaylandSession::SwayCommand(const std::string& command) const {
    if (swaySocket_.empty()) throw std::runtime_error("swaymsg needs sway");
    const std::string said = OutputOf("SWAYSOCK='" + swaySocket_ + "' /usr/bin/swaymsg -r -- '" + command + "' 2>&1");
    if (said.find("\"success\": true") == std::string::npos)
        throw std::runtime_error("sway refused " + command + ": " + said);
}

}  // namespace e2e
