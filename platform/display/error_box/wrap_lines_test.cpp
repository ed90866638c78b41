#include "platform/display/error_box/wrap_lines.h"

#include <gtest/gtest.h>

namespace {

TEST(WrapLines, BreaksLongLinesAtSpacesAndSlashesAndKeepsShortOnes) {
    const struct {
        const char* text;
        const char* wrapped;
    } cases[] = {
        {"short\n\nlines stay", "short\n\nlines stay"},
        {"one two three four", "one two\nthree four"},
        {"open /home/user/flake.bmp now", "open /\nhome/user/\nflake.bmp\nnow"},
        {"abcdefghijklmnop", "abcdefghij\nklmnop"},  // no place to break: in the word
        {"exactly 10", "exactly 10"},
        {"ab/ cdefghijkl", "ab/\ncdefghijkl"},  // a space right after a slash is dropped
    };
    for (const auto& c : cases) EXPECT_EQ(display::WrapLines(c.text, 10), c.wrapped) << c.text;
}

TEST(WrapLines, CountsAndCutsWholeCharactersAndReplacesInvalidBytes) {
    const struct {
        const char* text;
        const char* wrapped;
    } cases[] = {
        // Ten two-byte letters fit in a line of ten; a word of them is cut between letters.
        {"ääääääääää", "ääääääääää"},
        {"/home/jürgen/Bücher/flake.bmp", "/home/\njürgen/\nBücher/\nflake.bmp"},
        {"ééééééééééééé", "éééééééééé\nééé"},
        {"雪雪雪雪雪雪雪雪雪雪雪雪", "雪雪雪雪雪雪雪雪雪雪\n雪雪"},
        {"😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀\n😀"},
        // A Latin-1 folder name, a lone continuation byte, a cut-off sequence, an overlong form,
        // a surrogate and a byte that never begins one: one U+FFFD per invalid byte.
        {"/M\xFCnchen/", "/M\uFFFDnchen/"},
        {"a\x80z", "a\uFFFDz"},
        {"a\xE2\x82", "a\uFFFD\uFFFD"},
        {"\xC0\xAF", "\uFFFD\uFFFD"},
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF",
         "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\n\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(display::WrapLines(c.text, 10), c.wrapped) << c.text;
}

TEST(KeepLines, KeepsTheFirstThirdAndTheEndOfALongTextWithAMarkBetween) {
    EXPECT_EQ(display::KeepLines("a\nb\nc", 3), "a\nb\nc");
    EXPECT_EQ(display::KeepLines("one\ntwo\nthree\nfour\nfive\nsix\nseven\nwhy", 7),
              "one\ntwo\n\xE2\x80\xA6\nfive\nsix\nseven\nwhy");
    EXPECT_EQ(display::KeepLines("1\n2\n3\n4\n5", 1), "\xE2\x80\xA6\n4\n5") << "never fewer than three lines";
}

}  // namespace
