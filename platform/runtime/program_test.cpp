/*
 * Checks how errors and requested ends travel through Dispatch, and what is written or recorded on
 * the way. Most tests hold a ProgramRecorder, under which the end returns and can be inspected;
 * the death tests look at the exit status and standard error of a real process.
 */
#include "platform/runtime/program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/runtime/status.h"
#include "platform/runtime/testing/program_recorder.h"

namespace {

class ProgramTest : public testing::Test {
protected:
    rt::testing::ProgramRecorder program;
    // These references are bound to the recorder's lists, so the recorder has to be declared
    // before them.
    std::vector<std::string>& boxes = program.errorReports;
    std::vector<int>& endStatuses = program.endStatuses;
};

TEST_F(ProgramTest, ErrorLeavingAHandlerIsReportedOnceAndEndsWithFailure) {
    // The hook overwrites 99 with the number of boxes so far: 0 proves it ran before the report,
    // and 99 would mean it never ran.
    std::size_t boxesWhenTheScreenIsGivenBack = 99;
    rt::AddEndHook([&] { boxesWhenTheScreenIsGivenBack = boxes.size(); });
    bool after = false;
    rt::Dispatch([&] {
        rt::CheckStatus(rt::StatusFromBits(0x8007000C), "GetDeviceState");
        after = true;
    });
    EXPECT_FALSE(after);
    ASSERT_EQ(boxes.size(), 1u);
    // The number is the status read as a signed 32-bit value: 0x8007000C is 2147942412, less
    // 4294967296 gives -2147024884.
    EXPECT_EQ(boxes[0], "Tester|Run-time error '-2147024884':\n\nAutomation error 0x8007000C: GetDeviceState");
    EXPECT_EQ(boxesWhenTheScreenIsGivenBack, 0u) << "screen given back first";
    EXPECT_EQ(endStatuses, std::vector<int>{1});

    bool ran = false;
    rt::Dispatch([&] { ran = true; });
    EXPECT_FALSE(ran) << "no handler runs once the program has ended";
}

TEST_F(ProgramTest, EndProgramLeavesNestedProceduresAndRunsNoLaterHandler) {
    int hooks = 0;
    rt::AddEndHook([&] { ++hooks; });
    std::vector<std::string> trace;
    rt::Dispatch([&] {
        trace.push_back("outer");
        // The inner Dispatch catches the ProgramEnded thrown by EndProgram, so the outer handler
        // would carry on if LeaveIfEnded did not throw it again. That second throw records no
        // further end, hence one status and one hook run.
        rt::Dispatch([&] {  // a handler run from inside a message pump
            trace.push_back("inner");
            rt::EndProgram(0);
        });
        rt::LeaveIfEnded();  // what the pump does after dispatching
        trace.push_back("after pump");
    });
    EXPECT_EQ(trace, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(endStatuses, std::vector<int>{0});
    EXPECT_EQ(hooks, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ProgramTest, OtherExceptionsAreReportedAsRunTimeErrors) {
    // A logic_error is no RuntimeError, so Dispatch wraps it under ErrInternal and keeps its text.
    rt::Dispatch([] { throw std::logic_error("broken invariant"); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Tester|Run-time error '51':\n\nbroken invariant");
}

TEST(SayOnStandardError, EveryLineOfAMessageStartsWithTheProgramsName) {
    rt::testing::ProgramRecorder program{"Trivane"};
    ::testing::internal::CaptureStderr();
    rt::SayOnStandardError("one line");
    // The empty line between the paragraphs gets no name, and the final line break adds no further
    // line.
    rt::SayOnStandardError("a toolkit's message\n\nof two paragraphs\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Trivane: one line\nTrivane: a toolkit's message\nTrivane: of two paragraphs\n");
}

// ResetProgram clears any observer and box, so the report goes to standard error alone and the
// process really exits.
TEST(ProgramDeathTest, ReportEndsTheProcessWithFailureAndWritesStandardError) {
    EXPECT_EXIT(
        {
            rt::ResetProgram();
            rt::SetProgramName("Tester");
            rt::Dispatch([] { rt::Raise(rt::ErrSubscriptOutOfRange, "Subscript out of range"); });
        },
        testing::ExitedWithCode(1), "Tester: Run-time error 9: Subscript out of range");
}

// The pattern is anchored at both ends, so a line printed by the end hook would fail the test.
TEST(ProgramDeathTest, AFatalErrorEndsAtOnceWithFailureEvenUnderTheTestHook) {
    EXPECT_EXIT(
        {
            rt::testing::ProgramRecorder program;
            rt::AddEndHook([] { std::fprintf(stderr, "gave the screen back\n"); });
            rt::EndOnFatalError("lost the X server");
        },
        testing::ExitedWithCode(1), "^Tester: lost the X server\n$");
}

}  // namespace
