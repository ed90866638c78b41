#pragma once
// The standard error report on the screen: zenity's box where zenity is installed, on X11 and
// Wayland alike, which a screen reader reads and which follows the desktop's scale; otherwise
// SDL's message box, black text on white with one OK button that Return and Esc press. Its lines
// are wrapped to fit a small screen. The box ends with the program, however the program ends.

#include <string>

namespace display {

// Shows the box and waits until it is closed.
void ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace display
