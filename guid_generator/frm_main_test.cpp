/*
 * Drives the real window through Qt's test events and accessibility interface, with a scripted
 * root object in place of the GUID source. Tests get the window from a helper that shows it, makes
 * it active and hands it a factory; the factory runs on the first click, which is what lets the
 * tests count creations. Expected geometry is written in pixels, although the window sets it in
 * twips. Tests that change the application-wide font put it back and process events before they
 * end.
 */
#include "guid_generator/frm_main.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <deque>

#include "directx8_services/testing/scripted_directx8.h"
#include "platform/forms/testing/offscreen.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/status.h"
#include "platform/runtime/testing/program_recorder.h"

namespace {

using dx8::testing::ScriptedDirectX8;

// The application base is listed first, so it is constructed before the members and destroyed
// after them: the window is gone before that base is torn down.
class OsmericWindowTest : public forms::testing::WithApplication, public testing::Test {
protected:
    // The window, shown and active, as the program starts it.
    frmMain& StartWindow(std::deque<std::string> guids, bool rootCanBeCreated = true) {
        // The GUIDs are captured by value because the factory runs at the first click, after the
        // caller's list has gone. Capturing this is sound because the fixture owns the window that
        // holds the factory.
        window = std::make_unique<frmMain>([this, guids, rootCanBeCreated]() -> std::shared_ptr<DirectX8> {
            // Counted before the possible raise, so a failed attempt counts too.
            ++rootsCreated;
            if (!rootCanBeCreated) rt::Raise(rt::ErrCannotCreateObject, "ActiveX component can't create object");
            auto root = std::make_shared<ScriptedDirectX8>();
            root->guids = guids;
            return root;
        });
        // On a second call the new window is built before the old one is destroyed, and references
        // returned earlier then dangle.
        window->Show();
        QApplication::setActiveWindow(window.get());
        // EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
        // The wait matters because a widget reports focus only while its window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    rt::testing::ProgramRecorder program{"Osmeric"};
    std::unique_ptr<frmMain> window;
    int rootsCreated = 0;
};

TEST_F(OsmericWindowTest, OpensWithItsLayoutAndTheEmptyBoxFocused) {
    frmMain& form = StartWindow({});
    EXPECT_EQ(form.windowTitle(), "A GUID Generation Program");
    // At 15 twips to the pixel, 3975 by 1770 twips is 265 by 118 pixels.
    EXPECT_EQ(form.size(), QSize(265, 118));
    const Qt::WindowFlags flags = form.windowFlags();
    // Compared under the mask because Qt::Dialog and Qt::Tool also contain the Qt::Window bit;
    // testing that bit alone would accept them.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window) << "a window with a task-bar button";
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_NE(form.minimumSize(), form.maximumSize()) << "resizable";
    EXPECT_EQ(form.windowState(), Qt::WindowNoState);
    const QList<QSize> iconSizes = form.windowIcon().availableSizes();
    EXPECT_TRUE(iconSizes.contains(QSize(16, 16)));
    EXPECT_TRUE(iconSizes.contains(QSize(32, 32)));

    // From twips: 120/15 = 8, 600/15 = 40, 3735/15 = 249, 285/15 = 19.
    EXPECT_EQ(form.txtGUID.geometry(), QRect(8, 40, 249, 19));
    EXPECT_EQ(form.Command1.geometry(), QRect(88, 80, 97, 25));
    EXPECT_EQ(form.Command1.text(), "Generate GUID");
    EXPECT_FALSE(form.Command1.isDefault());
    EXPECT_FALSE(form.Command1.autoDefault());
    EXPECT_TRUE(form.txtGUID.text().isEmpty());
    EXPECT_FALSE(form.txtGUID.isReadOnly());
    EXPECT_TRUE(form.txtGUID.hasFocus()) << "first in the tab order";
    EXPECT_EQ(form.txtGUID.nextInFocusChain(), &form.Command1);

    form.resize(600, 400);
    EXPECT_EQ(form.txtGUID.geometry(), QRect(8, 40, 249, 19)) << "resizing moves nothing";
    EXPECT_EQ(form.Command1.geometry(), QRect(88, 80, 97, 25));
    form.close();
    EXPECT_EQ(rootsCreated, 0) << "no root object until the first click";
}

// Where each control draws its text, inside its frame.
QRect CaptionRoom(forms::CommandButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

QRect TextRoom(forms::TextBox& box) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    // initFrom does not fill in the line width. Left at its default of 0, the frame would be
    // counted as room for text.
    option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
    return box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
}

// QFontInfo describes the font actually matched, so fonts set in points and in pixels can be
// compared; QFont::pixelSize gives -1 for one set in points.
int Pixels(const QFont& font) { return QFontInfo(font).pixelSize(); }

TEST_F(OsmericWindowTest, AtEveryDesktopFontSizeTheCaptionFitsWholeAndTheBoxFollowsWhatItsHeightHolds) {
    frmMain& form = StartWindow({});
    const QFont startingFont = QApplication::font();
    // Filled in by the 9-point round, so 9 must come before the larger sizes in the list;
    // otherwise they would be compared with 0 and pass whatever they were.
    int boxPixelsAtTheUsualSize = 0;
    // 9 points is the usual desktop size; 11 and 20 points cut the caption of a button that did
    // not fit it.
    for (const int points : {7, 9, 11, 20}) {
        SCOPED_TRACE(points);
        QFont desktop("DejaVu Sans", points);
        QApplication::setFont(desktop);
        QApplication::processEvents();  // the windows are told of it by a posted event

        const QFontMetrics caption(form.Command1.font());
        EXPECT_LE(caption.horizontalAdvance("Generate GUID"), CaptionRoom(form.Command1).width());
        EXPECT_LE(caption.height(), CaptionRoom(form.Command1).height());
        const QFontMetrics box(form.txtGUID.font());
        EXPECT_LE(box.height(), TextRoom(form.txtGUID).height()) << "a line of the box's text shows whole";
        EXPECT_EQ(box.horizontalAdvance("1"), box.horizontalAdvance("W")) << "a font of fixed width";
        if (points <= 9) {
            EXPECT_EQ(Pixels(form.Command1.font()), Pixels(desktop)) << "where it fits, the desktop's size";
            EXPECT_EQ(Pixels(form.txtGUID.font()), Pixels(desktop));
        }
        if (points == 9) boxPixelsAtTheUsualSize = Pixels(form.txtGUID.font());
        if (points > 9) {
            EXPECT_GE(Pixels(form.txtGUID.font()), boxPixelsAtTheUsualSize) << "never smaller than usual";
        }
        EXPECT_EQ(form.size(), QSize(265, 118));
        EXPECT_EQ(form.txtGUID.geometry(), QRect(8, 40, 249, 19));
        EXPECT_EQ(form.Command1.geometry(), QRect(88, 80, 97, 25));
    }
    QApplication::setFont(startingFont);
    QApplication::processEvents();
}

TEST_F(OsmericWindowTest, AGuidWiderThanTheBoxShowsFromItsStartAndScrollsToItsEnd) {
    frmMain& form = StartWindow({});
    const QFont startingFont = QApplication::font();
    QApplication::setFont(QFont("DejaVu Sans", 20));
    QApplication::processEvents();
    // 38 characters: 32 digits, 4 hyphens and 2 braces. The end position checked below is
    // therefore 38.
    const QString widest = "{DDDDDDDD-DDDD-4DDD-BDDD-DDDDDDDDDDDD}";
    form.txtGUID.SetText(widest);
    form.grab();  // the box scrolls its text, if it has to, when it paints
    const int middle = form.txtGUID.height() / 2;
    const QPoint firstColumn(4, middle), lastColumn(form.txtGUID.width() - 4, middle);
    EXPECT_EQ(form.txtGUID.cursorPositionAt(firstColumn), 0) << "the first character is in view";
    EXPECT_LT(form.txtGUID.cursorPositionAt(lastColumn), widest.size()) << "wider than the box at this size";
    // Passing false moves the cursor without selecting; the grab that follows paints again, so the
    // new scroll position takes effect.
    form.txtGUID.end(false);
    form.grab();
    EXPECT_EQ(form.txtGUID.cursorPositionAt(lastColumn), widest.size()) << "the end scrolls into view";
    QApplication::setFont(startingFont);
    QApplication::processEvents();
}

TEST_F(OsmericWindowTest, EachClickReplacesTheWholeTextWithTheNewGuidAsReturned) {
    // The outer blanks and lower-case digits would reveal a handler that trims or changes case.
    const std::string first = " {0f8fad5b-d9cb-469f-a165-70867728950e} ";
    const std::string second = "{7C9E6679-7425-40DE-944B-E07FC1F90AE7}";
    frmMain& form = StartWindow({first, second});
    QTest::keyClicks(&form.txtGUID, "typed by the user");

    // click() itself does not move the focus as a mouse press could, so the focus check below is
    // about the handler alone.
    form.Command1.click();
    EXPECT_EQ(form.txtGUID.text().toStdString(), first) << "exactly as returned";
    form.Command1.click();
    EXPECT_EQ(form.txtGUID.text().toStdString(), second);
    EXPECT_EQ(rootsCreated, 1) << "the root object is made once and kept";
    EXPECT_TRUE(form.txtGUID.hasFocus()) << "the click handler moves no focus";
    EXPECT_FALSE(form.txtGUID.hasSelectedText());
    EXPECT_TRUE(program.errorReports.empty());
}

TEST_F(OsmericWindowTest, ReturnAndKeypadEnterPressTheFocusedButtonAndGenerateNothingInTheBox) {
    // One GUID for each press that should generate. Had Return or Enter in the box used one up,
    // the later comparisons would be off by one.
    frmMain& form = StartWindow({"{7C9E6679-7425-40DE-944B-E07FC1F90AE7}", "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}",
                                 "{0F8FAD5B-D9CB-469F-A165-70867728950E}"});
    QTest::keyClicks(&form.txtGUID, "abc");
    QTest::keyClick(&form.txtGUID, Qt::Key_Return);
    QTest::keyClick(&form.txtGUID, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form.txtGUID.text(), "abc") << "the button is not the window's default button";
    EXPECT_EQ(rootsCreated, 0);

    QTest::keyClick(&form.txtGUID, Qt::Key_Tab);
    ASSERT_TRUE(form.Command1.hasFocus());
    QTest::keyClick(&form.Command1, Qt::Key_Return);
    EXPECT_EQ(form.txtGUID.text(), "{7C9E6679-7425-40DE-944B-E07FC1F90AE7}");
    QTest::keyClick(&form.Command1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form.txtGUID.text(), "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
    // A held Return repeats its press; the repeats press nothing.
    QTest::keyPress(&form.Command1, Qt::Key_Return);
    // Built by hand to set the auto-repeat flag. If the repeat generated a GUID, the list would
    // run out and an error report would appear.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"), /*autorep=*/true);
    QApplication::sendEvent(&form.Command1, &repeat);
    QTest::keyRelease(&form.Command1, Qt::Key_Return);
    EXPECT_EQ(form.txtGUID.text(), "{0F8FAD5B-D9CB-469F-A165-70867728950E}");
    EXPECT_TRUE(form.Command1.hasFocus()) << "the click moves no focus";
    EXPECT_TRUE(program.errorReports.empty());
}

TEST_F(OsmericWindowTest, AFailedClickIsReportedEndsTheProgramAndLeavesTheBoxAsItWas) {
    struct Case {
        const char* what;
        bool rootCanBeCreated;
        const char* report;
    };
    // The first case raises in the factory. The second creates a root whose GUID list is empty, so
    // the call on it fails instead.
    for (const Case& failure : {Case{"no root object", false, "Osmeric|Run-time error '429'"},
                                Case{"CreateNewGuid fails", true, "Osmeric|Run-time error '-2147024882'"}}) {
        SCOPED_TRACE(failure.what);
        // A fresh recorder each round keeps the counts below at one report and one end status per
        // failure.
        rt::testing::ProgramRecorder recorder{"Osmeric"};
        frmMain& form = StartWindow({}, failure.rootCanBeCreated);
        form.txtGUID.SetText("kept");
        form.Command1.click();
        EXPECT_EQ(form.txtGUID.text(), "kept");
        ASSERT_EQ(recorder.errorReports.size(), 1u);
        // rfind with position 0 can match only at the start, so this compares the prefix and
        // leaves the rest of the message open.
        EXPECT_EQ(recorder.errorReports[0].rfind(failure.report, 0), 0u) << recorder.errorReports[0];
        EXPECT_EQ(recorder.endStatuses, std::vector<int>{1});
    }
}

TEST_F(OsmericWindowTest, AScreenReaderFindsTheBoxAndTheButtonPressesItAndReadsTheGuid) {
    frmMain& form = StartWindow({"{3F2504E0-4F89-41D3-9A0C-0305E82C3301}"});
    QAccessibleInterface* box = forms::testing::FindAccessible(form, "GUID");
    QAccessibleInterface* button = forms::testing::FindAccessible(form, "Generate GUID");
    ASSERT_TRUE(box && button);
    EXPECT_EQ(box->object(), &form.txtGUID);
    EXPECT_EQ(box->role(), QAccessible::EditableText);
    EXPECT_EQ(button->role(), QAccessible::Button);

    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Qt may carry out an accessible press after doAction returns, so the text is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.txtGUID.text().isEmpty(); }));
    EXPECT_EQ(box->text(QAccessible::Value), "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
    // Told as a notification, so that it is heard with the focus on the button.
    QAccessibleInterface* told = forms::testing::FindAccessible(form, "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->role(), QAccessible::Notification);
}

}  // namespace
