#include "platform/forms/option_button.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <array>

#include "platform/forms/form.h"
#include "platform/forms/testing/offscreen.h"

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// 0 for black to 1 for white.
double MeanBrightness(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y)) / 255.0;
    return sum / (image.width() * image.height());
}

class OptionButtonTest : public testing::Test, forms::testing::WithApplication {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new forms::OptionButton(&window);
            buttons[i]->setGeometry(30 * i, 0, 24, 24);
        }
        inFrame = new forms::OptionButton(&frame);
        frame.setGeometry(0, 30, 30, 30);
    }

    std::array<bool, 3> Values() const { return {buttons[0]->Value(), buttons[1]->Value(), buttons[2]->Value()}; }

    QWidget window;
    QWidget frame{&window};  // a container of its own: its buttons are another group
    std::array<forms::OptionButton*, 3> buttons{};
    forms::OptionButton* inFrame = nullptr;
};

TEST_F(OptionButtonTest, TurningOneOnTurnsTheOthersOnTheSameWindowOff) {
    inFrame->SetValue(true);
    buttons[0]->SetValue(true);
    buttons[2]->SetValue(true);
    EXPECT_EQ(Values(), (std::array{false, false, true}));
    EXPECT_TRUE(inFrame->Value()) << "a button in another container is in another group";
}

TEST_F(OptionButtonTest, TurningOneOffChangesNoOtherSoAllCanBeOff) {
    buttons[1]->SetValue(true);
    buttons[1]->SetValue(false);
    EXPECT_EQ(Values(), (std::array{false, false, false}));
    buttons[0]->SetValue(false);
    EXPECT_EQ(Values(), (std::array{false, false, false}));
}

TEST_F(OptionButtonTest, AClickTurnsTheButtonOnAndKeepsAnOnButtonOn) {
    buttons[0]->SetValue(true);
    buttons[1]->click();
    EXPECT_EQ(Values(), (std::array{false, true, false}));
    buttons[1]->click();
    EXPECT_EQ(Values(), (std::array{false, true, false}));
}

TEST_F(OptionButtonTest, LooksSunkenAndDarkWhileOnAndRepaintsOnlyOnChange) {
    buttons[0]->SetCaption("Esc");
    window.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const QImage raised = buttons[0]->grab().toImage();

    PaintCounter counter;
    buttons[0]->installEventFilter(&counter);
    buttons[0]->SetValue(false);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "setting the value it already has must not repaint";

    buttons[0]->SetValue(true);
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
    const QImage sunken = buttons[0]->grab().toImage();
    EXPECT_LT(MeanBrightness(sunken), 0.6 * MeanBrightness(raised)) << "a button that is on must stand out";
}

TEST_F(OptionButtonTest, AssistiveTechnologyReadsTheCaptionAndTheValueAsTheCheckedState) {
    buttons[0]->SetCaption("Esc");
    buttons[1]->SetCaption("\\");
    buttons[1]->setAccessibleName("backslash");
    QAccessibleInterface* esc = QAccessible::queryAccessibleInterface(buttons[0]);
    QAccessibleInterface* backslash = QAccessible::queryAccessibleInterface(buttons[1]);
    ASSERT_TRUE(esc && backslash);
    EXPECT_EQ(esc->text(QAccessible::Name), "Esc");
    EXPECT_EQ(backslash->text(QAccessible::Name), "backslash") << "an accessible name, where set, wins";
    EXPECT_TRUE(esc->state().checkable);
    EXPECT_FALSE(esc->state().checked);

    buttons[0]->SetValue(true);
    EXPECT_TRUE(esc->state().checked);
    buttons[1]->SetValue(true);
    EXPECT_FALSE(esc->state().checked) << "turned off by the group rule";
    EXPECT_TRUE(backslash->state().checked);

    // Assistive technology's own toggle keeps the group rule too.
    auto* actions = esc->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(Values(), (std::array{true, false, false}));
}

TEST(OptionButton, OnAScreenOnlyWindowReadsAsOffToAssistiveTechnologyUntilTheWindowIsNoLonger) {
    forms::testing::EnsureApplication();
    forms::Form window;
    auto* button = new forms::OptionButton(&window);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(button);
    window.SetScreenOnly(true);
    button->SetValue(true);
    EXPECT_TRUE(button->Value());
    EXPECT_FALSE(read->state().checked);
    window.SetScreenOnly(false);
    EXPECT_TRUE(read->state().checked) << "the state shown";
}

TEST(OptionButton, AHiddenButtonIsNoChildOfItsWindowForAssistiveTechnologyAndKeepsTheGroupRule) {
    forms::testing::EnsureApplication();
    forms::Form window;
    auto* shown = new forms::OptionButton(&window);
    auto* hidden = new forms::OptionButton(&window);
    auto* last = new forms::OptionButton(&window);
    hidden->hide();
    QAccessibleInterface* windowInterface = QAccessible::queryAccessibleInterface(&window);
    ASSERT_EQ(windowInterface->childCount(), 2);
    EXPECT_EQ(windowInterface->child(0)->object(), shown);
    EXPECT_EQ(windowInterface->child(1)->object(), last);
    EXPECT_EQ(windowInterface->indexOfChild(QAccessible::queryAccessibleInterface(last)), 1);
    EXPECT_EQ(windowInterface->indexOfChild(QAccessible::queryAccessibleInterface(hidden)), -1);

    hidden->SetValue(true);
    shown->SetValue(true);
    EXPECT_FALSE(hidden->Value()) << "turned off by the group rule";
    hidden->SetValue(true);
    EXPECT_FALSE(shown->Value());
}

}  // namespace
