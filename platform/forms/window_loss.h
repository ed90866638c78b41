#pragma once
// Another program can destroy our window on the X server (xkill, a window manager's "kill",
// a test). The toolkit does not notice: the program would run on with no window at all, and every
// later request on the window draws an error. Instead the program ends at once, saying so in one
// line on standard error, with exit status 1.

class QCoreApplication;

namespace forms {

// Watches the X server's events of `application`; does nothing on other window systems.
void EndWhenAnotherProgramDestroysAWindow(QCoreApplication& application);

}  // namespace forms
