#include "platform/display/wrap_lines.h"

#include <string_view>
#include <vector>

namespace display {
namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when its first byte begins
// none (overlong forms, surrogates and values past U+10FFFF are not valid).
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i))) return 0;
    }
    return length;
}

// The line's characters, each as its UTF-8 bytes.
std::vector<std::string_view> Characters(std::string_view line) {
    std::vector<std::string_view> characters;
    while (!line.empty()) {
        const std::size_t length = SequenceLength(line);
        characters.push_back(length == 0 ? Replacement : line.substr(0, length));
        line.remove_prefix(length == 0 ? 1 : length);
    }
    return characters;
}

void WrapLine(std::string_view line, std::size_t width, std::string& wrapped) {
    const std::vector<std::string_view> characters = Characters(line);
    std::size_t start = 0;
    const auto append = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) wrapped += characters[i];
    };
    while (characters.size() - start > width) {
        // The longest piece that fits: up to a space (dropped) or just after a slash.
        std::size_t length = 0;
        std::size_t skip = 0;
        for (std::size_t i = 1; i <= width; ++i) {
            if (characters[start + i] == " ") length = i, skip = 1;
            if (characters[start + i - 1] == "/" && length < i) length = i, skip = 0;
        }
        if (length == 0) length = width;  // nowhere to break: in the middle of the word
        append(start, start + length);
        wrapped += '\n';
        start += length + skip;
    }
    append(start, characters.size());
}

}  // namespace

std::string WrapLines(const std::string& text, std::size_t width) {
    std::string wrapped;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        WrapLine(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start),
                 width, wrapped);
        if (end == std::string::npos) return wrapped;
        wrapped += '\n';
        start = end + 1;
    }
}

}  // namespace display
