#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QRect>
#include <QRegularExpression>
#include <map>
#include <set>

#include <linux/input-event-codes.h>

#include "directx8_services/scan_codes.h"
#include "directx8_services/testing/scripted_directx8.h"
#include "keyboard_viewer/frm_main.h"
#include "keyboard_viewer/key_buttons.h"
#include "platform/forms/testing/offscreen.h"
#include "platform/runtime/error_trap.h"

namespace {

using dx8::testing::ScriptedDirectX8;

std::set<int> IndexesWithButtons(const frmMain& form) {
    std::set<int> indexes;
    for (int i = -32768; i <= 32767; ++i)
        if (form.btnKey.Find(static_cast<std::int16_t>(i))) indexes.insert(i);
    return indexes;
}

std::set<int> Range(int first, int last) {
    std::set<int> range;
    for (int i = first; i <= last; ++i) range.insert(i);
    return range;
}

class KeyButtonsTest : public testing::Test, forms::testing::WithApplication {
protected:
    frmMain form{[] { return std::make_shared<ScriptedDirectX8>(); }};
};

TEST_F(KeyButtonsTest, HasOneButtonForEachScanCodeOfTheKeyboard) {
    std::set<int> expected = Range(0, 69);
    expected.merge(Range(71, 83));
    expected.merge(std::set<int>{87, 88, 156, 157, 181, 184, 203, 205});
    expected.merge(Range(199, 201));
    expected.merge(Range(207, 211));
    expected.merge(Range(219, 221));
    ASSERT_EQ(expected.size(), 102u);
    EXPECT_EQ(IndexesWithButtons(form), expected);
}

TEST(KeyButtons, EveryVisibleButtonIsReachedByExactlyOneKernelKey) {
    std::map<int, int> kernelKeysGiving;  // scan code: how many kernel key codes give it
    for (int kernelKeyCode = 0; kernelKeyCode <= KEY_MAX; ++kernelKeyCode) {
        if (const int code = dx8::ScanCodeOfKernelKey(kernelKeyCode); code != 0) ++kernelKeysGiving[code];
    }
    for (const KeyButton& button : KeyButtons) {
        if (button.index == 0) continue;  // lies below the client area: no key
        EXPECT_EQ(kernelKeysGiving[button.index], 1) << button.caption << " (" << button.index << ")";
    }
}

TEST_F(KeyButtonsTest, AskingForAKeyWithoutAButtonFails) {
    for (std::int16_t missing : {70, 183, 197}) {
        EXPECT_EQ(rt::RunStep([&] { form.btnKey(missing); }).number, forms::ErrControlArrayElementMissing)
            << missing << " has no button";
    }
}

TEST_F(KeyButtonsTest, ButtonsSitWhereTheKeysAreWithTheirCaptions) {
    struct Row {
        std::int16_t index;
        QString caption;
        QRect pixels;
    };
    // clang-format off
    const Row rows[] = {
        {0, "Esc", {328, 160, 24, 24}},     // hidden below the client area
        {1, "Esc", {8, 0, 24, 24}},
        {15, "<-", {0, 56, 32, 24}},        // Tab, captioned like the left arrow
        {41, "`", {0, 32, 24, 24}},
        {43, "\\", {320, 56, 32, 24}},
        {57, "", {88, 128, 144, 24}},       // space bar
        {68, "F10", {256, 0, 29, 24}},
        {78, "+", {512, 56, 24, 48}},       // keypad plus, two rows high
        {156, "Ent", {512, 104, 24, 48}},   // keypad Enter
        {203, "<-", {360, 128, 24, 24}},
        {208, "", {384, 128, 24, 24}},      // down arrow
        {221, "Apps", {288, 128, 32, 24}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(form.btnKey(row.index).text(), row.caption);
        EXPECT_EQ(form.btnKey(row.index).geometry(), row.pixels);
        EXPECT_EQ(form.btnKey(row.index).parentWidget(), &form) << "directly on the window";
    }
}

TEST_F(KeyButtonsTest, AScreenReaderFindsEachKeyByANameOfItsOwnAndNotTheButtonOfNoKey) {
    const struct {
        std::int16_t index;
        const char* name;
        const char* description;
    } keys[] = {
        {30, "A", "letter A"},
        {1, "Escape", "Escape"},  // short captions are read in full
        {69, "Num Lock", "Num Lock"},
        {199, "Home", "Home"},
        {201, "Page Up", "Page Up"},
        {14, "Backspace", "Backspace"},
        {59, "F1", "F1"},
        {57, "space bar", "space bar"},     // no caption
        {208, "down arrow", "down arrow"},  // no caption
        {43, "backslash", "backslash"},
        {15, "Tab", "Tab"},  // captioned like the left arrow
        {203, "left arrow", "left arrow"},
        {71, "keypad 7", "keypad 7"},  // captioned like digit 7
        {8, "digit 7", "digit 7"},
        {42, "left Shift", "left Shift"},
        {54, "right Shift", "right Shift"},
        {157, "right Ctrl", "right Ctrl"},
        {156, "keypad Enter", "keypad Enter"},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        QAccessibleInterface* found = forms::testing::FindAccessible(form, key.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->object(), &form.btnKey(key.index));
        EXPECT_EQ(found->text(QAccessible::Description), key.description);
    }
    std::set<QString> names;
    for (int i : IndexesWithButtons(form)) {
        if (i == 0) continue;
        const QString name =
            QAccessible::queryAccessibleInterface(&form.btnKey(static_cast<std::int16_t>(i)))->text(QAccessible::Name);
        EXPECT_TRUE(name.contains(QRegularExpression("[A-Za-z0-9]")))
            << i << " is read as \"" << name.toStdString() << '"';
        EXPECT_TRUE(names.insert(name).second)
            << i << " shares its name \"" << name.toStdString() << "\" with another key";
    }
    EXPECT_EQ(form.btnKey(42).text(), "Shift") << "the caption on the screen stays";
    EXPECT_EQ(form.btnKey(69).text(), "Nu");

    // The button of no key is not shown to assistive technology, and all the others are.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    EXPECT_EQ(window->childCount(), 101);
    for (int i = 0; i < window->childCount(); ++i) EXPECT_NE(window->child(i)->object(), &form.btnKey(0));
}

TEST_F(KeyButtonsTest, VisibleButtonsLieInsideTheClientAreaWithoutOverlapping) {
    const QRect client = form.rect();
    std::vector<QRect> visible;
    for (int i : IndexesWithButtons(form)) {
        const QRect button = form.btnKey(static_cast<std::int16_t>(i)).geometry();
        if (i == 0) {
            EXPECT_GE(button.top(), client.height()) << "button 0 is never seen";
            continue;
        }
        EXPECT_TRUE(client.contains(button)) << i;
        for (const QRect& other : visible) EXPECT_FALSE(button.intersects(other)) << i;
        visible.push_back(button);
    }
}

TEST_F(KeyButtonsTest, OnlyTheHiddenButtonIsOnAtCreation) {
    for (int i : IndexesWithButtons(form)) EXPECT_EQ(form.btnKey(static_cast<std::int16_t>(i)).Value(), i == 0) << i;
}

TEST_F(KeyButtonsTest, TurningTheSpaceBarOnAndOffLeavesEveryButtonOff) {
    form.btnKey(57).SetValue(true);
    EXPECT_FALSE(form.btnKey(0).Value());
    form.btnKey(57).SetValue(false);
    for (int i : IndexesWithButtons(form)) EXPECT_FALSE(form.btnKey(static_cast<std::int16_t>(i)).Value()) << i;
}

}  // namespace
