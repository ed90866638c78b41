#pragma once
// The layout of the on-screen keyboard: one option button per key, its Index the key's scan code.

#include <array>
#include <cstdint>

struct KeyButton {
    std::int16_t index;
    const char* caption;
    int left, top, width, height;  // twips
};

extern const std::array<KeyButton, 102> KeyButtons;
