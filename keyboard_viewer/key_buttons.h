#pragma once
// The layout of the on-screen keyboard: one option button per key, its Index the key's scan code.

#include <array>
#include <cstdint>

struct KeyButton {
    std::int16_t index;
    const char* caption;
    int left, top, width, height;  // twips
    const char* name;              // the key's name as a person says it: "space bar", "keypad 7"
};

extern const std::array<KeyButton, 102> KeyButtons;

// What assistive technology reads for the key, different for every key it is shown: a letter key's
// letter ("A"), every other key's whole name ("Escape", "Num Lock", "keypad 7", "F1"), never a
// caption's short form ("Esc", "Nu").
const char* AccessibleName(const KeyButton& key);
