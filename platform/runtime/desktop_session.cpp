/*
 * Judges from the display variables which window systems a session has, in two ways. JudgeSession
 * makes no connection: it looks at whether DISPLAY is set and whether the Wayland path is a
 * socket. NoDisplayReason tries connections to local sockets and builds the message for when no
 * display is left. Both get the Wayland path from WaylandSocketPath, and the functions for this
 * process pass them its environment.
 */
#include "platform/runtime/desktop_session.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace rt {
namespace {

// getenv returns null for an unset name; mapping that to "" makes unset and empty variables the
// same to the callers.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsSocket(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// The path the Wayland client library connects to for this name; empty when it connects nowhere.
std::string WaylandSocketPath(const SessionVariables& variables) {
    const std::string& name = variables.waylandDisplay;
    if (name.empty()) return "";
    if (name.front() == '/') return name;
    // A relative name is resolved against the runtime folder, so without that folder there is no
    // path to try.
    if (variables.runtimeDir.empty()) return "";
    return variables.runtimeDir + "/" + name;
}

// Whether something takes a connection on the Unix socket at `path` (a leading '@' names the
// abstract namespace).
bool TakesAConnection(const std::string& path) {
    sockaddr_un address{};
    // The path must be shorter than sun_path: the copy below then stays inside it, and the zeroed
    // address keeps a terminating zero. The path must also not be empty, since its first character
    // is read.
    if (path.size() >= sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    // Linux recognises an abstract name by a zero first byte, which takes the place of the '@'.
    if (path.front() == '@') address.sun_path[0] = '\0';
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return false;
    // An abstract name is every byte within the given length, so counting the unused zeros of
    // sun_path would name a different socket.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    const bool taken = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(descriptor);
    return taken;
}

// The display number of a local X server's name (":1", ":1.0", "unix:1"); nothing for a remote one.
std::optional<std::string> LocalDisplayNumber(const std::string& name) {
    const auto colon = name.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string host = name.substr(0, colon);
    if (!host.empty() && host != "unix") return std::nullopt;
    // In "unix:4711.0" the colon is at 4 and the dot at 9, so four characters are taken, "4711".
    // Without a dot, find returns npos and the count is so large that substr stops at the end of
    // the name.
    const std::string number = name.substr(colon + 1, name.find('.', colon) - colon - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return number;
}

// What keeps DISPLAY from giving a window; empty where it gives one.
std::string XServerFault(const std::string& display) {
    const auto number = LocalDisplayNumber(display);
    // No fault is reported for a name that LocalDisplayNumber does not recognise as local, and no
    // connection is tried.
    if (!number) return "";
    const std::string socket = "/tmp/.X11-unix/X" + *number;
    // The abstract socket is tried first; the one in the file system is tried only if that fails,
    // and either is enough.
    if (TakesAConnection("@" + socket) || TakesAConnection(socket)) return "";
    return "no X server runs at DISPLAY=" + display;
}

// What keeps WAYLAND_DISPLAY from giving a window; empty where it gives one.
std::string WaylandFault(const SessionVariables& variables) {
    const std::string path = WaylandSocketPath(variables);
    // NoDisplayReason calls this only with a name set, so an empty path means a relative name
    // without a runtime folder.
    if (path.empty()) {
        return "WAYLAND_DISPLAY=" + variables.waylandDisplay + " names no socket, since XDG_RUNTIME_DIR is not set";
    }
    if (!IsSocket(path)) return "WAYLAND_DISPLAY names " + path + ", which is not a socket";
    if (!TakesAConnection(path)) return "no Wayland compositor answers at " + path + " (WAYLAND_DISPLAY)";
    return "";
}

}  // namespace

std::string NoDisplayReason(const SessionVariables& variables) {
    std::string faults;
    if (!variables.display.empty()) {
        faults = XServerFault(variables.display);
        if (faults.empty()) return "";
    }
    if (!variables.waylandDisplay.empty()) {
        const std::string wayland = WaylandFault(variables);
        // One working display is enough, so a fault already found for DISPLAY is dropped here.
        if (wayland.empty()) return "";
        faults += (faults.empty() ? "" : ", and ") + wayland;
    }
    if (faults.empty()) faults = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return "no display to show the window on: " + faults +
           "; start the program from a desktop session, or set DISPLAY or WAYLAND_DISPLAY to one that runs";
}

DesktopSession JudgeSession(const SessionVariables& variables) {
    DesktopSession session;
    session.xServer = !variables.display.empty();
    session.waylandSocket = WaylandSocketPath(variables);
    session.waylandCompositor = !session.waylandSocket.empty() && IsSocket(session.waylandSocket);
    return session;
}

SessionVariables SessionVariablesOfThisProcess() {
    return {.display = Variable("DISPLAY"),
            .waylandDisplay = Variable("WAYLAND_DISPLAY"),
            .runtimeDir = Variable("XDG_RUNTIME_DIR")};
}

DesktopSession ThisSession() { return JudgeSession(SessionVariablesOfThisProcess()); }

std::string NoDisplayReasonOfThisProcess() { return NoDisplayReason(SessionVariablesOfThisProcess()); }

}  // namespace rt
