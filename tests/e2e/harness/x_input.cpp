/*
 * Feeds key, motion and button events to the X server through XTest. Click moves the pointer
 * first, since a button event lands wherever the pointer is. After each event XSync waits until
 * the server has handled it; the program that receives it may still lag behind.
 */
#include "tests/e2e/harness/x_input.h"

#include <X11/extensions/XTest.h>

#include <stdexcept>
#include <string>

namespace e2e {
namespace {

KeyCode CodeOf(Display* display, KeySym key) {
    const KeyCode code = XKeysymToKeycode(display, key);
    if (code == 0) throw std::runtime_error("no key code for key symbol " + std::to_string(key));
    return code;
}

void SendKey(Display* display, KeySym key, bool down) {
    // The last argument is a delay, and CurrentTime is 0: no delay. Only a key code goes out, so a
    // symbol on a shifted level needs its modifier held.
    XTestFakeKeyEvent(display, CodeOf(display, key), down ? True : False, CurrentTime);
    XSync(display, False);
}

}  // namespace

void PressKey(Display* display, KeySym key) { SendKey(display, key, true); }
void ReleaseKey(Display* display, KeySym key) { SendKey(display, key, false); }

void TapKey(Display* display, KeySym key) {
    PressKey(display, key);
    ReleaseKey(display, key);
}

void TapKeyWith(Display* display, KeySym modifier, KeySym key) {
    PressKey(display, modifier);
    TapKey(display, key);
    ReleaseKey(display, modifier);
}

void MovePointer(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XSync(display, False);
}

void Click(Display* display, int x, int y, unsigned int button) {
    MovePointer(display, x, y);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XSync(display, False);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
}

}  // namespace e2e
