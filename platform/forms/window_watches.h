#pragma once
// Watches on the program's windows in the X server's events, through one filter of the toolkit's
// native events (platform/x11/window_events.h reads them). On other window systems (Wayland,
// offscreen) they do nothing.
//
// Another program can destroy our window on the X server (xkill, a window manager's "kill", a
// test). The toolkit does not notice: the program would run on with no window at all, and every
// later request on the window draws an error. Instead the program ends at once, saying so in one
// line on standard error, with exit status 1.
//
// Qt marks every position it is given as the user's (USPosition in WM_NORMAL_HINTS). A window
// manager keeps a user's position even where it leaves the window off the screen; a program's
// (PPosition) it may correct, as it corrects a new window's that does not fit. A window the program
// placed itself has its position marked the program's.

class QCoreApplication;
class QWidget;

namespace forms {

// Watches the X server's events of `application`: another program destroying a window ends it.
void WatchTheWindows(QCoreApplication& application);

// From now on, whenever the toolkit writes the window's size hints, its position is marked the
// program's. Creates the native window if it does not exist yet.
void MarkPositionAsTheProgramsChoice(QWidget& window);

}  // namespace forms
