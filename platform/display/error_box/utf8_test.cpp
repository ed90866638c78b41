#include "platform/display/error_box/utf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(Utf8, DecodesEachValidFormAndRefusesEveryOtherByteAlone) {
    const struct {
        std::string_view text;
        bool valid;
        std::size_t length;
        char32_t codePoint;
    } cases[] = {
        {"a", true, 1, U'a'},
        {"\x7F", true, 1, 0x7F},
        {"\xC2\x80", true, 2, 0x80},
        {"\xC3\xA9z", true, 2, 0xE9},
        {"\xDF\xBF", true, 2, 0x7FF},
        {"\xE0\xA0\x80", true, 3, 0x800},
        {"\xE2\x82\xAC", true, 3, 0x20AC},
        {"\xED\x9F\xBF", true, 3, 0xD7FF},
        {"\xEF\xBF\xBD", true, 3, 0xFFFD},
        {"\xF0\x90\x80\x80", true, 4, 0x10000},
        {"\xF4\x8F\xBF\xBF", true, 4, 0x10FFFF},
        {"\x80", false, 1, 0},      // a continuation byte alone
        {"\xC0\xAF", false, 1, 0},  // overlong '/'
        {"\xC1\xBF", false, 1, 0},
        {"\xE0\x9F\xBF", false, 1, 0},      // overlong in three bytes
        {"\xF0\x8F\xBF\xBF", false, 1, 0},  // overlong in four bytes
        {"\xED\xA0\x80", false, 1, 0},      // a surrogate
        {"\xF4\x90\x80\x80", false, 1, 0},  // past U+10FFFF
        {"\xF5\x80\x80\x80", false, 1, 0},
        {"\xE2\x82", false, 1, 0},  // cut off
        {"\xE2\x82z", false, 1, 0},
        {"\xC3", false, 1, 0},
        {"\xFF", false, 1, 0},
    };
    for (const auto& c : cases) {
        const display::Utf8Character character = display::FirstUtf8Character(c.text);
        EXPECT_EQ(character.valid, c.valid) << testing::PrintToString(c.text);
        EXPECT_EQ(character.length, c.length) << testing::PrintToString(c.text);
        if (c.valid) {
            EXPECT_EQ(character.codePoint, c.codePoint) << testing::PrintToString(c.text);
        }
    }
}

}  // namespace
