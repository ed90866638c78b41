#include "platform/forms/message_box.h"

#include <gtest/gtest.h>

#include "platform/forms/testing.h"
#include "platform/runtime/program.h"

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
}

TEST(MsgBox, WithoutTitleShowsTheProgramsName) {
    forms::testing::EnsureApplication();
    rt::ResetProgramForTest();
    rt::SetProgramName("Namesake");
    forms::testing::SeenMessageBox seen;
    forms::testing::AnswerNextMessageBox(seen);
    forms::MsgBox("Text");
    EXPECT_EQ(seen.title, "Namesake");
    rt::ResetProgramForTest();
}

}  // namespace
