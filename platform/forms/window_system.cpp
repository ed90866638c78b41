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
    const rt::SessionVariables variables = rt::SessionVariablesOfThisProcess();
    // A window system the user names is kept; a session without one is said in the words every
    // program uses, before the toolkit's own.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    if (const std::string reason = rt::NoDisplayReason(variables); !reason.empty()) rt::EndOnFatalError(reason);
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(WindowSystemsFor(rt::JudgeSession(variables))));
}

}  // namespace forms
