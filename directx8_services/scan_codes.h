#pragma once
// The one table from Linux kernel key codes (linux/input-event-codes.h) to DirectInput scan codes
// (DIK codes). The two agree for the main block and the keypad; the extended keys (right Ctrl and
// Alt, the arrows, the Insert to Page Down block, keypad Enter and divide, the Windows keys) differ.

#include <cstdint>

namespace dx8 {

// The scan code of a kernel key code, or 0 when the key has none.
std::uint8_t ScanCodeOfKernelKey(int kernelKeyCode);

}  // namespace dx8
