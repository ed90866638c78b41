#include "platform/forms/application.h"

#include <QApplication>

#include "platform/forms/message_box.h"
#include "platform/runtime/program.h"

namespace forms {

void LoadStartupForm(Form& form) {
    form.RaiseLoad();
    if (rt::HasEnded() || form.isVisible()) return;
    form.Show();
}

int RunProgram(int argc, char** argv, const std::string& programName, const FormFactory& createStartupForm) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(programName));
    rt::SetProgramName(programName);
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
