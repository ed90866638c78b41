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

// What assistive technology reads for the key: its caption where that is a word, a letter or a
// digit ("Esc", "A", "7"), its name where the caption is empty or a symbol ("space bar",
// "backslash").
const char* AccessibleName(const KeyButton& key);
