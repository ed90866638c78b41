#pragma once
// The application entry of a forms program: names the program, shows the standard error report in
// a message box, creates the start-up window, raises its Load event, shows it once Load has
// returned (unless Load showed it), and runs the event loop until the last window has closed. The
// windows go to the window system the session calls for (window_system.h); the program takes no
// command line, and Qt's messages go to standard error after the program's name.

#include <functional>
#include <memory>
#include <string>

#include "platform/forms/form.h"

namespace forms {

using FormFactory = std::function<std::unique_ptr<Form>()>;

// Returns the exit status: 0 once the last window has closed.
int RunProgram(const std::string& programName, const FormFactory& createStartupForm);

// Raises Load on the start-up window and shows it afterwards, unless Load showed it or the program
// ended in it.
void LoadStartupForm(Form& form);

}  // namespace forms
