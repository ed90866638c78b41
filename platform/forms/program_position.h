#pragma once
// On X11, marks the position of a window that the program placed itself as the program's choice
// (PPosition in WM_NORMAL_HINTS) instead of the user's (USPosition), which Qt writes for every
// position it is given. A window manager keeps a user's position even where it leaves the window
// off the screen; a program's position it may correct, as it corrects a new window's that does
// not fit. Elsewhere (Wayland, offscreen) this does nothing.

class QWidget;

namespace forms {

// From now on, whenever the toolkit writes the window's size hints, its position is marked the
// program's. Creates the native window if it does not exist yet.
void MarkPositionAsTheProgramsChoice(QWidget& window);

}  // namespace forms
