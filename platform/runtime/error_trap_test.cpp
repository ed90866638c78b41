/*
 * Checks that RunStep turns a raised run-time error into a number and a description, and that
 * control comes back to the caller after a failing step.
 */
#include "platform/runtime/error_trap.h"

#include <gtest/gtest.h>

#include "platform/runtime/status.h"

namespace {

TEST(RunStep, GivesTheErrorNumberAndDescriptionAndGoesOn) {
    const rt::StepResult passed = rt::RunStep([] {});
    EXPECT_FALSE(passed.Failed());
    EXPECT_EQ(passed.number, 0);
    EXPECT_EQ(passed.description, "");
    // The status code itself comes back as the error's number.
    EXPECT_EQ(rt::RunStep([] { rt::CheckStatus(rt::E_FAIL, "x"); }).number, rt::E_FAIL);
    const rt::StepResult failed = rt::RunStep([] { rt::Raise(rt::ErrSubscriptOutOfRange, "Subscript out of range"); });
    EXPECT_TRUE(failed.Failed());
    EXPECT_EQ(failed.number, rt::ErrSubscriptOutOfRange);
    EXPECT_EQ(failed.description, "Subscript out of range");
}

}  // namespace
