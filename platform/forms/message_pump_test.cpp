#include "platform/forms/message_pump.h"

#include <gtest/gtest.h>

#include "platform/forms/testing/offscreen.h"
#include "platform/forms/timer.h"
#include "platform/runtime/program.h"
#include "platform/runtime/testing/program_recorder.h"

namespace {

class MessagePumpTest : public testing::Test, forms::testing::WithApplication {
protected:
    rt::testing::ProgramRecorder program;
};

TEST_F(MessagePumpTest, RunsWaitingHandlersAndLeavesWhenOneEndedTheProgram) {
    forms::Timer timer;
    bool ended = false;
    timer.OnTimer([&] {
        ended = true;
        rt::EndProgram(0);
    });
    bool leftThePump = false;
    rt::Dispatch([&] {
        timer.SetInterval(1);
        try {
            while (!ended) forms::DoEvents();
        } catch (const rt::ProgramEnded&) {
            leftThePump = true;
            throw;
        }
    });
    EXPECT_TRUE(leftThePump);
    EXPECT_EQ(program.endStatuses, std::vector<int>{0});
}

}  // namespace
