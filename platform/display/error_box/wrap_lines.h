#pragma once
// Breaks text into lines of at most `width` characters, after a space (which is dropped) or a
// slash where a line has one, otherwise in the middle of a word. Line breaks already in the text
// stay. Characters are UTF-8 code points, never cut apart; a byte that is not part of a valid
// UTF-8 sequence (file names are bytes) becomes U+FFFD, so the result is always valid UTF-8.

#include <cstddef>
#include <string>

namespace display {

std::string WrapLines(const std::string& text, std::size_t width);

// Keeps at most `count` lines of `text` (at least three): the first third of them and the last
// ones, with a line of "…" for those left out between, so that the end of a report, which says
// why, always shows.
std::string KeepLines(const std::string& text, std::size_t count);

}  // namespace display
