/*
 * Takes a move-only value out of a successful Result, then lets RunStep catch what a failed one
 * raises.
 */
#include "platform/runtime/result.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/error_trap.h"

namespace {

TEST(Result, TakeGivesTheValueOrRaisesTheFailureWithItsReason) {
    using Opened = rt::Result<std::unique_ptr<int>>;
    Opened opened = Opened::From(std::make_unique<int>(7));
    EXPECT_FALSE(opened.Failed());
    // Take is callable on an rvalue only, so the pointer is moved out, not copied.
    EXPECT_EQ(*std::move(opened).Take("Open"), 7);
    const rt::StepResult failed = rt::RunStep([] { Opened::Failure(rt::E_OUTOFMEMORY, "no room").Take("Open"); });
    EXPECT_EQ(failed.number, rt::E_OUTOFMEMORY);
    EXPECT_EQ(failed.description, "Automation error 0x8007000E: Open: no room");
}

}  // namespace
