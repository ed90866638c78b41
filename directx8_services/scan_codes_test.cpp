#include "directx8_services/scan_codes.h"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

namespace dx8 {
namespace {

struct Key {
    int kernelKeyCode;
    int scanCode;
};

// Every key of the on-screen keyboard (all its buttons but the hidden one) and the three keys
// that have a scan code but no button, with the DIK code each must get.
constexpr Key KeyboardKeys[] = {
    {KEY_ESC, 1}, {KEY_1, 2}, {KEY_2, 3}, {KEY_3, 4}, {KEY_4, 5}, {KEY_5, 6}, {KEY_6, 7},
    {KEY_7, 8}, {KEY_8, 9}, {KEY_9, 10}, {KEY_0, 11}, {KEY_MINUS, 12}, {KEY_EQUAL, 13},
    {KEY_BACKSPACE, 14}, {KEY_TAB, 15}, {KEY_Q, 16}, {KEY_W, 17}, {KEY_E, 18}, {KEY_R, 19},
    {KEY_T, 20}, {KEY_Y, 21}, {KEY_U, 22}, {KEY_I, 23}, {KEY_O, 24}, {KEY_P, 25},
    {KEY_LEFTBRACE, 26}, {KEY_RIGHTBRACE, 27}, {KEY_ENTER, 28}, {KEY_LEFTCTRL, 29}, {KEY_A, 30},
    {KEY_S, 31}, {KEY_D, 32}, {KEY_F, 33}, {KEY_G, 34}, {KEY_H, 35}, {KEY_J, 36}, {KEY_K, 37},
    {KEY_L, 38}, {KEY_SEMICOLON, 39}, {KEY_APOSTROPHE, 40}, {KEY_GRAVE, 41}, {KEY_LEFTSHIFT, 42},
    {KEY_BACKSLASH, 43}, {KEY_Z, 44}, {KEY_X, 45}, {KEY_C, 46}, {KEY_V, 47}, {KEY_B, 48},
    {KEY_N, 49}, {KEY_M, 50}, {KEY_COMMA, 51}, {KEY_DOT, 52}, {KEY_SLASH, 53},
    {KEY_RIGHTSHIFT, 54}, {KEY_KPASTERISK, 55}, {KEY_LEFTALT, 56}, {KEY_SPACE, 57},
    {KEY_CAPSLOCK, 58}, {KEY_F1, 59}, {KEY_F2, 60}, {KEY_F3, 61}, {KEY_F4, 62}, {KEY_F5, 63},
    {KEY_F6, 64}, {KEY_F7, 65}, {KEY_F8, 66}, {KEY_F9, 67}, {KEY_F10, 68}, {KEY_NUMLOCK, 69},
    {KEY_KP7, 71}, {KEY_KP8, 72}, {KEY_KP9, 73}, {KEY_KPMINUS, 74}, {KEY_KP4, 75}, {KEY_KP5, 76},
    {KEY_KP6, 77}, {KEY_KPPLUS, 78}, {KEY_KP1, 79}, {KEY_KP2, 80}, {KEY_KP3, 81}, {KEY_KP0, 82},
    {KEY_KPDOT, 83}, {KEY_F11, 87}, {KEY_F12, 88}, {KEY_KPENTER, 156}, {KEY_RIGHTCTRL, 157},
    {KEY_KPSLASH, 181}, {KEY_RIGHTALT, 184}, {KEY_HOME, 199}, {KEY_UP, 200}, {KEY_PAGEUP, 201},
    {KEY_LEFT, 203}, {KEY_RIGHT, 205}, {KEY_END, 207}, {KEY_DOWN, 208}, {KEY_PAGEDOWN, 209},
    {KEY_INSERT, 210}, {KEY_DELETE, 211}, {KEY_LEFTMETA, 219}, {KEY_RIGHTMETA, 220},
    {KEY_COMPOSE, 221},
    // Without a button.
    {KEY_SCROLLLOCK, 70}, {KEY_SYSRQ, 183}, {KEY_PAUSE, 197}, {KEY_102ND, 86},
};

TEST(ScanCodes, EveryKeyOfAPcKeyboardMapsFromItsKernelKeyCode) {
    EXPECT_EQ(std::size(KeyboardKeys), 101u + 4u);
    for (const Key& key : KeyboardKeys) {
        EXPECT_EQ(ScanCodeOfKernelKey(key.kernelKeyCode), key.scanCode) << "kernel key " << key.kernelKeyCode;
    }
}

TEST(ScanCodes, KeysOutsideTheTableMapToNothing) {
    for (int kernelKeyCode : {-1, KEY_RESERVED, 84, KEY_ZENKAKUHANKAKU, KEY_RO, KEY_LINEFEED, KEY_MUTE,
                              KEY_KPEQUAL, KEY_F13, KEY_F24, 255, 256, KEY_MAX}) {
        EXPECT_EQ(ScanCodeOfKernelKey(kernelKeyCode), 0) << "kernel key " << kernelKeyCode;
    }
}

}  // namespace
}  // namespace dx8
