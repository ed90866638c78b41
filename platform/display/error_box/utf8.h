#pragma once
// The one UTF-8 decoder of the display layer, strict: overlong forms, surrogates, values past
// U+10FFFF, stray continuation bytes and sequences cut off are not characters.

#include <cstddef>
#include <string_view>

namespace display {

struct Utf8Character {
    std::size_t length = 1;  // bytes of `text` it takes; 1 for a byte that begins no character
    bool valid = false;
    char32_t codePoint = 0;  // when valid
};

// The character at the start of `text`, which must not be empty.
Utf8Character FirstUtf8Character(std::string_view text);

}  // namespace display
