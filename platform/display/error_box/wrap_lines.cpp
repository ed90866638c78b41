/*
 * Fits a message into a limited number of columns and lines. Wrapping goes through the text's own
 * lines one by one, turns each into views of whole characters and appends the pieces to one output
 * string. The shortening works on whole lines only: it neither measures their width nor replaces
 * invalid bytes. Wrapping can add lines, so text that needs both must be wrapped before it is
 * shortened.
 */
#include "platform/display/error_box/wrap_lines.h"

#include <string_view>
#include <vector>

#include "platform/display/error_box/utf8.h"

namespace display {
namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";  // U+FFFD

// The line's characters, each as its UTF-8 bytes.
std::vector<std::string_view> Characters(std::string_view line) {
    std::vector<std::string_view> characters;
    while (!line.empty()) {
        const Utf8Character character = FirstUtf8Character(line);
        characters.push_back(character.valid ? line.substr(0, character.length) : Replacement);
        // FirstUtf8Character must give a length of at least 1, also for an invalid byte, or this
        // loop would not end.
        line.remove_prefix(character.length);
    }
    return characters;
}

void WrapLine(std::string_view line, std::size_t width, std::string& wrapped) {
    const std::vector<std::string_view> characters = Characters(line);
    std::size_t start = 0;
    const auto append = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) wrapped += characters[i];
    };
    // More than `width` characters are left here, so characters[start + width] exists and a
    // dropped space cannot carry `start` past the end; the unsigned difference never wraps.
    while (characters.size() - start > width) {
        // The longest piece that fits: up to a space (dropped) or just after a slash.
        std::size_t length = 0;
        std::size_t skip = 0;
        for (std::size_t i = 1; i <= width; ++i) {
            // The last break found wins. "one two three four" at width 10 has spaces at 3 and 7,
            // so the first piece has length 7 and the next starts at 8. In "ab/ cdefghijkl" the
            // space and the slash both give length 3; `length < i` then fails for the slash, so
            // the space is still dropped.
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

std::string KeepLines(const std::string& text, std::size_t count) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(
            std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (count < 3) count = 3;
    if (lines.size() <= count) return text;
    // One line goes to the mark: a count of 7 gives 2 lines of head and 4 of tail, a count of 3
    // gives none and 2. There are more than `count` lines here, so head and tail cannot overlap.
    const std::size_t head = (count - 1) / 3;
    const std::size_t tail = count - 1 - head;
    std::string kept;
    for (std::size_t i = 0; i < head; ++i) kept.append(lines[i]).append("\n");
    kept += "\xE2\x80\xA6";  // …
    for (std::size_t i = lines.size() - tail; i < lines.size(); ++i) kept.append("\n").append(lines[i]);
    return kept;
}

}  // namespace display
