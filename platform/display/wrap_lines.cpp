#include "platform/display/wrap_lines.h"

namespace display {
namespace {

void WrapLine(std::string line, std::size_t width, std::string& wrapped) {
    while (line.size() > width) {
        // The longest piece that fits: up to a space (dropped) or just after a slash.
        const std::size_t space = line.rfind(' ', width);
        const std::size_t slash = line.rfind('/', width - 1);
        std::size_t length = 0;
        std::size_t skip = 0;
        if (space != std::string::npos && space > 0) length = space, skip = 1;
        if (slash != std::string::npos && slash + 1 > length) length = slash + 1, skip = 0;
        if (length == 0) length = width;  // nowhere to break: in the middle of the word
        wrapped += line.substr(0, length) + '\n';
        line.erase(0, length + skip);
    }
    wrapped += line;
}

}  // namespace

std::string WrapLines(const std::string& text, std::size_t width) {
    std::string wrapped;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        WrapLine(text.substr(start, end == std::string::npos ? std::string::npos : end - start), width, wrapped);
        if (end == std::string::npos) return wrapped;
        wrapped += '\n';
        start = end + 1;
    }
}

}  // namespace display
