#pragma once
// Key presses and pointer actions injected with XTest, as if by the user's own devices.

#include <X11/Xlib.h>

namespace e2e {

void PressKey(Display* display, KeySym key);
void ReleaseKey(Display* display, KeySym key);
void TapKey(Display* display, KeySym key);
// Presses `modifier`, taps `key`, releases `modifier` (for example Control and A).
void TapKeyWith(Display* display, KeySym modifier, KeySym key);

void MovePointer(Display* display, int x, int y);
void Click(Display* display, int x, int y, unsigned int button = 1);

}  // namespace e2e
