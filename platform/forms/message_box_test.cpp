#include "platform/forms/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProxyStyle>

#include "platform/forms/testing/offscreen.h"
#include "platform/runtime/testing/program_recorder.h"

namespace {

TEST(MsgBox, ShowsTitleTextAndAnOkButtonOnlyWithoutIcon) {
    forms::testing::EnsureApplication();
    forms::testing::SeenMessageBox seen;
    forms::testing::AnswerNextMessageBox(seen);
    forms::MsgBox("Something to say.", "Caption");
    EXPECT_EQ(seen.title, "Caption");
    EXPECT_EQ(seen.text, "Something to say.");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
    EXPECT_TRUE(seen.detail.isEmpty());
}

TEST(MsgBox, ShowsTheDetailBeneathTheTextLeftAsItIs) {
    forms::testing::EnsureApplication();
    forms::testing::SeenMessageBox seen;
    forms::testing::AnswerNextMessageBox(seen);
    forms::MsgBox("Something went wrong.", "Caption", "Why, and what helps.");
    EXPECT_EQ(seen.text, "Something went wrong.");
    EXPECT_EQ(seen.detail, "Why, and what helps.");
}

// Desktop styles that put pictures on standard buttons (as GTK-like themes do) still get none.
class ButtonsWithPictures : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

TEST(MsgBox, OkButtonHasNoPictureWhateverTheStyle) {
    forms::testing::EnsureApplication();
    QApplication::setStyle(new ButtonsWithPictures);
    forms::testing::SeenMessageBox seen;
    forms::testing::AnswerNextMessageBox(seen);
    forms::MsgBox("Something to say.", "Caption");
    EXPECT_FALSE(seen.anyButtonPicture);
}

TEST(MsgBox, WithoutTitleShowsTheProgramsName) {
    forms::testing::EnsureApplication();
    rt::testing::ProgramRecorder program("Namesake");
    forms::testing::SeenMessageBox seen;
    forms::testing::AnswerNextMessageBox(seen);
    forms::MsgBox("Text");
    EXPECT_EQ(seen.title, "Namesake");
}

}  // namespace
