#pragma once
// The keyboard on an X server, through a connection of its own (platform/x11/key_connection.h).
//
// Implements: the state of every key at once, mapped to scan codes by the kernel key code table;
// change notification whenever a key goes down or up in any window; the loss of the connection,
// which makes the keyboard lost instead of ending the process.
// Lacks: what the connection lacks (servers that do not number keys as the kernel + 8).

#include "directx8_services/keyboard_backend.h"

namespace dx8 {

// Opens the keyboard of the X server named by DISPLAY; needs XInput 2.0 or later.
OpenedKeyboard OpenX11Keyboard();

}  // namespace dx8
