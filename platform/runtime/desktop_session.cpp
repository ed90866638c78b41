#include "platform/runtime/desktop_session.h"

#include <sys/stat.h>

#include <cstdlib>

namespace rt {
namespace {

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
    if (variables.runtimeDir.empty()) return "";
    return variables.runtimeDir + "/" + name;
}

}  // namespace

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

}  // namespace rt
