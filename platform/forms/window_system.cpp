#include "platform/forms/window_system.h"

#include <QByteArray>
#include <QtGlobal>

#include "platform/runtime/program.h"

namespace forms {

std::string WindowSystemsFor(const rt::DesktopSession& session) {
    if (session.xServer) return session.waylandCompositor ? "xcb;wayland" : "xcb";
    return session.waylandCompositor ? "wayland" : "";
}

void ChooseWindowSystem() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    const rt::SessionVariables variables = rt::SessionVariablesOfThisProcess();
    const rt::DesktopSession session = rt::JudgeSession(variables);
    const std::string systems = WindowSystemsFor(session);
    if (systems.empty()) {
        std::string why = "no display to show the window on: DISPLAY is not set";
        if (!variables.waylandDisplay.empty()) {
            why += ", and WAYLAND_DISPLAY names no Wayland compositor (" +
                   (session.waylandSocket.empty() ? std::string("XDG_RUNTIME_DIR is not set")
                                                  : session.waylandSocket + " is not a socket") +
                   ")";
        } else {
            why += ", nor WAYLAND_DISPLAY";
        }
        rt::EndOnFatalError(why);
    }
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(systems));
}

}  // namespace forms
