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

// What assistive technology reads for the key, different for every key it is shown: its caption
// where that is a word, a letter or a digit and no other key's ("Esc", "A", "F1"), its name where
// the caption is empty, a symbol or shared ("space bar", "backslash", "left Shift", "keypad 7").
const char* AccessibleName(const KeyButton& key);
