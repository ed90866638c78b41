#include "platform/forms/application.h"

#include <QApplication>

#include "platform/forms/message_box.h"
#include "platform/forms/window_loss.h"
#include "platform/runtime/program.h"

namespace forms {
namespace {

QtMessageHandler qtDefaultHandler = nullptr;

// Qt's fatal errors (no display to connect to, for one) end the program with their message and
// exit status 1 instead of an abort.
void EndOnQtFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        qtDefaultHandler(type, context, message);
        return;
    }
    rt::EndOnFatalError(message.toStdString());
}

// On a Wayland desktop the windows go to its X server (Xwayland) where one answers, since Wayland
// lets no client place its own window and ours open centred; natively on Wayland only where no X
// server answers. A window system the user names in QT_QPA_PLATFORM is kept.
void PreferXWindowsOnWayland() {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

}  // namespace

void LoadStartupForm(Form& form) {
    form.RaiseLoad();
    if (rt::HasEnded() || form.isVisible()) return;
    form.Show();
}

int RunProgram(int argc, char** argv, const std::string& programName, const FormFactory& createStartupForm) {
    rt::SetProgramName(programName);
    qtDefaultHandler = qInstallMessageHandler(EndOnQtFatal);
    PreferXWindowsOnWayland();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(programName));
    EndWhenAnotherProgramDestroysAWindow(application);
    rt::SetErrorBox([](const std::string& title, const std::string& text) {
        MsgBox(QString::fromStdString(text), QString::fromStdString(title));
    });

    // Declared after the application, so the window and all it holds go before the application.
    std::unique_ptr<Form> startupForm;
    rt::Dispatch([&] { startupForm = createStartupForm(); });
    if (!startupForm) return 1;
    LoadStartupForm(*startupForm);
    if (rt::HasEnded()) return 1;
    return application.exec();
}

}  // namespace forms
