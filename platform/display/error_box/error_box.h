#pragma once
// The standard error report on the screen: SDL's message box, black text on white with one OK
// button that Return and Esc press, its lines wrapped to fit a small screen. The box ends with
// the program, however the program ends.

#include <string>

namespace display {

// Shows the box and waits until it is closed.
void ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace display
