#include "platform/forms/application.h"

#include <QApplication>
#include <memory>

#include "platform/forms/message_box.h"
#include "platform/forms/window_system.h"
#include "platform/forms/window_watches.h"
#include "platform/runtime/display_connection_bound.h"
#include "platform/runtime/program.h"

namespace forms {
namespace {

// Qt's messages go to standard error after the program's name, formatted as Qt's own handler would
// (QT_MESSAGE_PATTERN); its fatal errors (no display to connect to, for one) end the program with
// their message and exit status 1 instead of an abort.
void SayQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString text = qFormatLogMessage(type, context, message);
    if (type == QtFatalMsg) rt::EndOnFatalError(text.toStdString());
    if (!text.isNull()) rt::SayOnStandardError(text.toStdString());
}

}  // namespace

void LoadStartupForm(Form& form) {
    form.RaiseLoad();
    if (rt::HasEnded() || form.isVisible()) return;
    form.Show();
}

int RunProgram(const std::string& programName, const FormFactory& createStartupForm) {
    rt::SetProgramName(programName);
    qInstallMessageHandler(SayQtMessage);
    ChooseWindowSystem();
    // The program takes no command line: Qt is given only its name, so that none of Qt's own
    // options (-platform, -reverse, -stylesheet, ...) can change it. Qt refers to them for its life.
    static std::string name = programName;
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    auto bound = std::make_unique<rt::DisplayConnectionBound>();
    QApplication application(argc, argv);
    bound.reset();
    QApplication::setApplicationName(QString::fromStdString(programName));
    WatchTheWindows(application);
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
