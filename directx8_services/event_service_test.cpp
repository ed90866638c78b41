#include "directx8_services/event_service.h"

#include <gtest/gtest.h>

#include "directx8_services/testing/keyboard_events.h"
#include "platform/forms/testing/offscreen.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/testing/program_recorder.h"

namespace dx8 {
namespace {

using testing::DeliverQueuedCalls;
using testing::RecordingWindow;

class EventServiceTest : public ::testing::Test {
protected:
    void SetUp() override { forms::testing::EnsureApplication(); }

    rt::testing::ProgramRecorder errors;
    EventService events;
    RecordingWindow window;
};

TEST_F(EventServiceTest, SignalsQueueOneCallWithTheHandleAndMergeUntilItRuns) {
    const std::int32_t first = events.Create(window);
    const std::int32_t second = events.Create(window);
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(first, second);

    EXPECT_TRUE(events.Signal(second));
    EXPECT_TRUE(events.Signal(first));
    EXPECT_TRUE(events.Signal(second));
    EXPECT_TRUE(window.calls.empty()) << "a signal is delivered later, from the event loop";
    DeliverQueuedCalls();
    EXPECT_EQ(window.calls, (std::vector<std::int32_t>{second, first}));

    events.Signal(first);
    DeliverQueuedCalls();
    EXPECT_EQ(window.calls, (std::vector<std::int32_t>{second, first, first}));
}

TEST_F(EventServiceTest, SignalsDuringACallThatPumpsGiveOneLaterCallNeverANestedOne) {
    const std::int32_t handle = events.Create(window);
    RecordingWindow other;
    const std::int32_t otherHandle = events.Create(other);
    window.duringCall = [&](std::int32_t) {
        if (window.calls.size() > 1) return;
        events.Signal(handle);
        events.Signal(otherHandle);
        events.Signal(handle);
        DeliverQueuedCalls();  // the callback runs the message pump
        EXPECT_TRUE(other.calls.empty()) << "no call starts inside another";
    };
    events.Signal(handle);
    DeliverQueuedCalls();
    EXPECT_EQ(window.calls, (std::vector<std::int32_t>{handle, handle}));
    EXPECT_EQ(other.calls, (std::vector<std::int32_t>{otherHandle}));
    EXPECT_EQ(window.deepest, 1);
}

TEST_F(EventServiceTest, NothingIsDeliveredAfterDestroy) {
    const std::int32_t handle = events.Create(window);
    events.Signal(handle);
    EXPECT_TRUE(events.Destroy(handle));
    DeliverQueuedCalls();
    EXPECT_TRUE(window.calls.empty()) << "a call already queued is dropped";

    const std::int32_t next = events.Create(window);
    EXPECT_NE(next, handle) << "handles are not reused";
    window.duringCall = [&](std::int32_t) {
        events.Signal(next);
        events.Destroy(next);
    };
    events.Signal(next);
    DeliverQueuedCalls();
    EXPECT_EQ(window.calls, std::vector<std::int32_t>{next});
    EXPECT_TRUE(events.Signal(next)) << "a destroyed handle is accepted and does nothing";
    DeliverQueuedCalls();
    EXPECT_EQ(window.calls.size(), 1u);
}

TEST_F(EventServiceTest, ZeroIsAcceptedAndDoesNothingButHandlesNeverIssuedAreRefused) {
    const std::int32_t handle = events.Create(window);
    EXPECT_TRUE(events.Signal(0));
    EXPECT_TRUE(events.Destroy(0));
    EXPECT_FALSE(events.Signal(handle + 1));
    EXPECT_FALSE(events.Signal(-1));
    EXPECT_FALSE(events.Destroy(handle + 1));
    DeliverQueuedCalls();
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(EventServiceTest, AnErrorLeavingDXCallbackReachesTheErrorReport) {
    window.duringCall = [](std::int32_t) { rt::Raise(rt::ErrOverflow, "Overflow"); };
    events.Signal(events.Create(window));
    DeliverQueuedCalls();
    ASSERT_EQ(errors.errorReports.size(), 1u);
    EXPECT_NE(errors.errorReports[0].find("Overflow"), std::string::npos);
    EXPECT_EQ(errors.endStatuses, std::vector<int>{1});
}

TEST_F(EventServiceTest, QueuedCallsDieWithTheService) {
    auto shortLived = std::make_unique<EventService>();
    shortLived->Signal(shortLived->Create(window));
    shortLived.reset();
    DeliverQueuedCalls();
    EXPECT_TRUE(window.calls.empty());
}

}  // namespace
}  // namespace dx8
