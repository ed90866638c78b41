#include "directx8_services/scan_codes.h"

#include <array>

#include <linux/input-event-codes.h>

namespace dx8 {
namespace {

struct KeyPair {
    int kernel;
    std::uint8_t scanCode;
};

// Escape to keypad decimal point (1 to 83) are the scan codes themselves; so are these three.
constexpr int SameCodeKeys[] = {KEY_102ND, KEY_F11, KEY_F12};

constexpr KeyPair ExtendedKeys[] = {
    {KEY_KPENTER, 0x9C}, {KEY_RIGHTCTRL, 0x9D}, {KEY_KPSLASH, 0xB5},   {KEY_SYSRQ, 0xB7},    {KEY_RIGHTALT, 0xB8},
    {KEY_PAUSE, 0xC5},   {KEY_HOME, 0xC7},      {KEY_UP, 0xC8},        {KEY_PAGEUP, 0xC9},   {KEY_LEFT, 0xCB},
    {KEY_RIGHT, 0xCD},   {KEY_END, 0xCF},       {KEY_DOWN, 0xD0},      {KEY_PAGEDOWN, 0xD1}, {KEY_INSERT, 0xD2},
    {KEY_DELETE, 0xD3},  {KEY_LEFTMETA, 0xDB},  {KEY_RIGHTMETA, 0xDC}, {KEY_COMPOSE, 0xDD},
};

constexpr int TableSize = 256;

constexpr std::array<std::uint8_t, TableSize> BuildTable() {
    std::array<std::uint8_t, TableSize> table{};
    for (int code = KEY_ESC; code <= KEY_KPDOT; ++code) table[code] = static_cast<std::uint8_t>(code);
    for (int code : SameCodeKeys) table[code] = static_cast<std::uint8_t>(code);
    for (const auto& key : ExtendedKeys) table[key.kernel] = key.scanCode;
    return table;
}

constexpr auto KernelToScanCode = BuildTable();

}  // namespace

std::uint8_t ScanCodeOfKernelKey(int kernelKeyCode) {
    if (kernelKeyCode < 0 || kernelKeyCode >= TableSize) return 0;
    return KernelToScanCode[kernelKeyCode];
}

}  // namespace dx8
