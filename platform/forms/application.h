#pragma once
// The application entry of a forms program: names the program, shows the standard error report in
// a message box, creates the start-up window, raises its Load event, shows it once Load has
// returned (unless Load showed it), and runs the event loop until the last window has closed. On a
// Wayland desktop the windows open on its X server where one answers.

#include <functional>
#include <memory>
#include <string>

#include "platform/forms/form.h"

namespace forms {

using FormFactory = std::function<std::unique_ptr<Form>()>;

// Returns the exit status: 0 once the last window has closed.
int RunProgram(int argc, char** argv, const std::string& programName, const FormFactory& createStartupForm);

// Raises Load on the start-up window and shows it afterwards, unless Load showed it or the program
// ended in it.
void LoadStartupForm(Form& form);

}  // namespace forms
