#pragma once
// The layout of the on-screen keyboard: one option button per key, its Index the key's scan code.

#include <array>
#include <cstdint>

struct KeyButton {
    std::int16_t index;
    const char* caption;
    int left, top, width, height;  // twips
    // Where the key would come in the window's tab order; the keys take no keyboard focus, so that
    // a key typed into this window is only shown, never acts on a button.
    int tabOrder;
};

extern const std::array<KeyButton, 102> KeyButtons;
