#include "platform/forms/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

void RunOnAWindowSystemQtCannotUse() {
    setenv("QT_QPA_PLATFORM", "no-such-window-system", 1);
    char name[] = "forms-test";
    char* argv[] = {name, nullptr};
    forms::RunProgram(1, argv, "Tester", [] { return std::make_unique<forms::Form>(); });
}

TEST(RunProgramDeathTest, AWindowSystemQtCannotUseEndsWithItsMessageAndFailure) {
    // A fresh process of its own, before any QApplication exists.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunOnAWindowSystemQtCannotUse(), testing::ExitedWithCode(1),
                "Tester: This application failed to start");
}

}  // namespace
