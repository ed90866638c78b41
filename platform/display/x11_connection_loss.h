#pragma once
// When the X server goes away, Xlib calls a handler that must not return. The program then
// reports the loss on standard error and ends with a failure status at once: nothing of the
// screen is left to give back, and no box can be shown.

namespace display {

// Installs the handler; only for SDL's X11 video driver.
void ReportLossOfTheXServer();

}  // namespace display
