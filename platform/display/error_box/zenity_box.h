#pragma once
// The error box as zenity shows it: a GTK dialog, so a screen reader reads it, it follows the
// desktop's scale and theme, and Space or Return presses its OK. zenity runs as a child process
// that the kernel ends with the program, however the program ends.

#include <string>

namespace display {

// Shows the box and waits until it is closed; false, having shown nothing, where zenity is not
// installed (not on PATH) or does not start.
bool ShowZenityBox(const std::string& title, const std::string& text);

}  // namespace display
