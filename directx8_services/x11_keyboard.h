#pragma once
// The keyboard on an X server, through a connection of its own.
//
// Implements: the state of every key at once (XQueryKeymap), mapped to scan codes by the kernel
// key code table; change notification from XInput 2 raw key events of all master devices, selected
// on the root window, so that keys typed into any window count; the loss of the connection, which
// makes the keyboard lost instead of ending the process.
// Lacks: servers whose key codes are not kernel key code + 8 (the evdev and libinput drivers, Xvfb
// and Xwayland all number them so).

#include <memory>
#include <string>

#include "directx8_services/keyboard_backend.h"

namespace dx8 {

// Opens the keyboard of the X server named by DISPLAY; needs XInput 2.0 or later.
OpenedKeyboard OpenX11Keyboard();

}  // namespace dx8
