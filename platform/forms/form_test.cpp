/*
 * Drives real Form windows through their frame, placement, Load and Unload, and reads the results
 * back from Qt. ScriptedForm logs its events and misbehaves on request, while the fixture's
 * recorder collects error reports and end statuses, so that a test can go on after the program
 * under test has ended.
 */
#include "platform/forms/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/testing/offscreen.h"
#include "platform/runtime/program.h"
#include "platform/runtime/testing/program_recorder.h"

namespace {

class ScriptedForm : public forms::Form {
public:
    std::vector<std::string> events;
    std::int16_t cancelToSet = 0;
    bool failInUnload = false;
    bool showInLoad = false;
    bool endInLoad = false;

protected:
    void Form_Load() override {
        // Visibility is logged with the event, so that a test can tell whether Load ran before the
        // window was shown.
        events.push_back(isVisible() ? "load while shown" : "load while hidden");
        if (showInLoad) Show();
        if (endInLoad) rt::EndProgram(1);
    }
    void Form_Unload(std::int16_t& Cancel) override {
        events.push_back("unload");
        // Raising leaves the handler before Cancel is assigned.
        if (failInUnload) rt::Raise(rt::ErrInvalidProcedureCall, "Invalid procedure call or argument");
        Cancel = cancelToSet;
    }
};

class FormTest : public testing::Test {
protected:
    // A QWidget cannot be created before the application object exists.
    void SetUp() override { forms::testing::EnsureApplication(); }
    rt::testing::ProgramRecorder program;
};

TEST_F(FormTest, FixedSingleBorderWithCloseBoxOnlyKeepsTheClientSizeInTwips) {
    ScriptedForm form;
    form.SetClientSize(8100, 2370);
    form.SetBorderStyle(forms::BorderStyle::FixedSingle);
    form.SetTitleBarBoxes({.controlBox = true, .minButton = false, .maxButton = false});
    // One pixel is 15 twips here: 8100 / 15 = 540 and 2370 / 15 = 158.
    EXPECT_EQ(form.size(), QSize(540, 158));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "the user cannot resize it";
    const Qt::WindowFlags flags = form.windowFlags();
    // Compared under the type mask, because Qt::Tool contains the bit of Qt::Window and a plain
    // bit test would pass for a tool window too.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window) << "a window with a task-bar button";
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(FormTest, SizableWithAllBoxesCanBeResized) {
    ScriptedForm form;
    form.SetClientSize(3975, 1770);
    form.SetBorderStyle(forms::BorderStyle::Sizable);
    form.SetTitleBarBoxes({.controlBox = true, .minButton = true, .maxButton = true});
    EXPECT_EQ(form.size(), QSize(265, 118));
    EXPECT_NE(form.minimumSize(), form.maximumSize());
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    // ApplyFrame grants this hint only when the maximize box is asked for and the border is
    // Sizable.
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(FormTest, CentredOnTheScreenWhenFirstShown) {
    ScriptedForm form;
    form.SetClientSize(8100, 2370);
    form.SetStartUpPosition(forms::StartUpPosition::CenterScreen);
    // Placement happens in setVisible on the first show, so the geometry means nothing for this
    // test until now.
    form.Show();
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Centres are whole pixels, so one pixel of rounding is allowed, over both axes together.
    EXPECT_LE((form.geometry().center() - screenCentre).manhattanLength(), 1);
}

TEST_F(FormTest, AWindowLargerThanTheScreenStartsAtItsTopLeftCorner) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Too wide only, too high only and too large both ways; a single pixel of excess height is
    // enough to leave centring for the corner.
    const struct {
        int widthPixels, heightPixels;
    } cases[] = {{area.width() + 40, 100}, {100, area.height() + 1}, {area.width() * 2, area.height() * 2}};
    for (const auto& c : cases) {
        // A form is placed only on its first show, so each case needs a new one.
        ScriptedForm form;
        form.SetClientSize(c.widthPixels * 15, c.heightPixels * 15);
        form.SetBorderStyle(forms::BorderStyle::FixedSingle);
        form.SetStartUpPosition(forms::StartUpPosition::CenterScreen);
        form.Show();
        // The frame's corner is compared, not the client area's, since the title bar has to stay
        // on the screen.
        EXPECT_EQ(form.frameGeometry().topLeft(), area.topLeft()) << c.widthPixels << "x" << c.heightPixels;
        EXPECT_EQ(form.size(), QSize(c.widthPixels, c.heightPixels)) << "its size stays";
    }
}

TEST_F(FormTest, ControlsReadLeftToRightWhateverTheLanguagesDirection) {
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);  // as -reverse or a right-to-left language
    ScriptedForm form;
    auto* caption = new QPushButton("<-", &form);
    form.Show();
    // The direction belongs to the whole application, so it is put back for the tests that follow.
    // The form keeps the one set in its constructor, and the button inherits it.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(form.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(caption->layoutDirection(), Qt::LeftToRight);
}

TEST_F(FormTest, StartupFormIsShownAfterLoadUnlessLoadShowedItOrEnded) {
    ScriptedForm plain;
    forms::LoadStartupForm(plain);
    EXPECT_EQ(plain.events, std::vector<std::string>{"load while hidden"});
    EXPECT_TRUE(plain.isVisible());

    ScriptedForm showing;
    showing.showInLoad = true;
    forms::LoadStartupForm(showing);
    EXPECT_TRUE(showing.isVisible());

    ScriptedForm ending;
    ending.endInLoad = true;
    // The end is recorded and control returns here; LoadStartupForm then sees that the program has
    // ended and leaves the window hidden.
    forms::LoadStartupForm(ending);
    EXPECT_FALSE(ending.isVisible());
    EXPECT_EQ(program.endStatuses, std::vector<int>{1});
}

TEST_F(FormTest, CloseRaisesUnloadWhoseCancelKeepsTheWindowOpen) {
    ScriptedForm form;
    form.Show();
    form.cancelToSet = 1;
    // A non-zero Cancel makes closeEvent ignore the event, which close() reports as false.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    form.cancelToSet = 0;
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    // Each attempt raises Unload anew. No load is logged, because Show alone does not raise it.
    EXPECT_EQ(form.events, (std::vector<std::string>{"unload", "unload"}));
}

TEST_F(FormTest, AnErrorInUnloadIsReportedAndEndsTheProgram) {
    ScriptedForm form;
    form.Show();
    form.failInUnload = true;
    // The error does not reach this caller: rt::Dispatch, which closeEvent runs the handler
    // through, turns it into the report and end status checked below.
    form.close();
    EXPECT_EQ(program.errorReports,
              std::vector<std::string>{"Tester|Run-time error '5':\n\nInvalid procedure call or argument"});
    EXPECT_EQ(program.endStatuses, std::vector<int>{1});
}

}  // namespace
