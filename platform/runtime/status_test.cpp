/*
 * Runs Require and CheckStatus inside RunStep, which hands back what they raise as a number and a
 * description to compare.
 */
#include "platform/runtime/status.h"

#include <gtest/gtest.h>

#include "platform/runtime/error_trap.h"
#include "platform/runtime/runtime_error.h"

namespace {

TEST(Require, RaisesTheNumberOfAConditionThatDoesNotHoldDescribedAfterItsKind) {
    EXPECT_FALSE(rt::RunStep([] { rt::Require(true, rt::E_FAIL, "Acquire"); }).Failed());
    const rt::StepResult status = rt::RunStep([] { rt::Require(false, rt::E_FAIL, "Acquire"); });
    EXPECT_EQ(status.number, rt::E_FAIL);
    EXPECT_EQ(status.description, "Automation error 0x80004005: Acquire");
    // ErrCannotCreateObject is 429, not negative, so the text passes through without prefix or
    // hexadecimal value.
    const rt::StepResult own =
        rt::RunStep([] { rt::Require(false, rt::ErrCannotCreateObject, "Can't create object"); });
    EXPECT_EQ(own.number, rt::ErrCannotCreateObject);
    EXPECT_EQ(own.description, "Can't create object") << "the runtime's own errors are no automation errors";
    // Only negative statuses fail, so 1 must pass just as S_OK does.
    EXPECT_FALSE(rt::RunStep([] { rt::CheckStatus(1, "a positive status is no failure"); }).Failed());
}

}  // namespace
