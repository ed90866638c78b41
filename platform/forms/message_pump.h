#pragma once
// The message pump: processes every event waiting for the program's windows (repaints among them),
// then returns. A handler run inside it that ended the program makes the caller leave too.

namespace forms {

void DoEvents();

}  // namespace forms
