#pragma once
// Breaks text into lines of at most `width` characters, after a space (which is dropped) or a
// slash where a line has one, otherwise in the middle of a word. Line breaks already in the text
// stay.

#include <cstddef>
#include <string>

namespace display {

std::string WrapLines(const std::string& text, std::size_t width);

}  // namespace display
