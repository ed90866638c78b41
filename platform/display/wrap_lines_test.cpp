/*
 * Checks WrapLines at a width of 10 against whole expected texts.
 */
#include "platform/display/wrap_lines.h"

#include <gtest/gtest.h>

namespace {

TEST(WrapLines, BreaksLongLinesAtSpacesAndSlashesAndKeepsShortOnes) {
    // In the path case the space at 4 would fit, but the slash ends a longer piece of 6, giving
    // "open /".
    const struct {
        const char* text;
        const char* wrapped;
    } cases[] = {
        {"short\n\nlines stay", "short\n\nlines stay"},
        {"one two three four", "one two\nthree four"},
        {"open /home/user/flake.bmp now", "open /\nhome/user/\nflake.bmp\nnow"},
        {"abcdefghijklmnop", "abcdefghij\nklmnop"},  // no place to break: in the word
        {"exactly 10", "exactly 10"},
    };
    for (const auto& c : cases) EXPECT_EQ(display::WrapLines(c.text, 10), c.wrapped) << c.text;
}

}  // namespace
