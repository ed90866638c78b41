#include "directx8_services/scan_codes.h"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

namespace dx8 {
namespace {

TEST(ScanCodes, TheMainBlockTheKeypadAndF11AndF12KeepTheirNumbers) {
    for (int kernelKeyCode = KEY_ESC; kernelKeyCode <= KEY_F12; ++kernelKeyCode) {
        if (kernelKeyCode == 84 || kernelKeyCode == KEY_ZENKAKUHANKAKU) continue;  // no such PC key
        EXPECT_EQ(ScanCodeOfKernelKey(kernelKeyCode), kernelKeyCode) << "kernel key " << kernelKeyCode;
    }
}

TEST(ScanCodes, ExtendedKeysGetTheirOwnCodes) {
    struct Key {
        int kernelKeyCode;
        int scanCode;  // the DIK code
    };
    for (const Key key : {Key{KEY_KPENTER, 0x9C}, Key{KEY_RIGHTCTRL, 0x9D}, Key{KEY_RIGHTALT, 0xB8},
                          Key{KEY_HOME, 0xC7}, Key{KEY_UP, 0xC8}, Key{KEY_DOWN, 0xD0}, Key{KEY_DELETE, 0xD3},
                          Key{KEY_RIGHTMETA, 0xDC}, Key{KEY_COMPOSE, 0xDD}}) {
        EXPECT_EQ(ScanCodeOfKernelKey(key.kernelKeyCode), key.scanCode) << "kernel key " << key.kernelKeyCode;
    }
}

TEST(ScanCodes, NoTwoKernelKeysShareACode) {
    int keyOfCode[256] = {};
    for (int kernelKeyCode = 0; kernelKeyCode < 256; ++kernelKeyCode) {
        const int code = ScanCodeOfKernelKey(kernelKeyCode);
        if (code == 0) continue;
        EXPECT_EQ(keyOfCode[code], 0) << "scan code " << code << " from kernel keys " << keyOfCode[code] << " and "
                                      << kernelKeyCode;
        keyOfCode[code] = kernelKeyCode;
    }
}

TEST(ScanCodes, KeysOutsideTheTableMapToNothing) {
    for (int kernelKeyCode : {-1, KEY_RESERVED, 84, KEY_ZENKAKUHANKAKU, KEY_RO, KEY_LINEFEED, KEY_MUTE, KEY_KPEQUAL,
                              KEY_F13, KEY_F24, 255, 256, KEY_MAX}) {
        EXPECT_EQ(ScanCodeOfKernelKey(kernelKeyCode), 0) << "kernel key " << kernelKeyCode;
    }
}

}  // namespace
}  // namespace dx8
