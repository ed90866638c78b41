#include "directx8_services/directx8_root.h"

#include <gtest/gtest.h>

#include "directx8_services/new_guid.h"
#include "directx8_services/testing/keyboard_events.h"
#include "directx8_services/testing/scripted_input_devices.h"
#include "platform/forms/testing/offscreen.h"
#include "platform/runtime/error_trap.h"
#include "platform/runtime/testing/program_recorder.h"

namespace dx8 {
namespace {

using testing::DeliverQueuedCalls;

class DirectX8Test : public ::testing::Test {
protected:
    void SetUp() override { forms::testing::EnsureApplication(); }

    rt::testing::ProgramRecorder errors;
    std::shared_ptr<DirectX8> dx = CreateDirectX8();
    testing::RecordingWindow window;
};

TEST_F(DirectX8Test, EventsThroughTheRootObject) {
    const std::int32_t handle = dx->CreateEvent(window);
    EXPECT_NE(handle, 0);
    dx->SetEvent(handle);
    DeliverQueuedCalls();
    EXPECT_EQ(window.calls, std::vector<std::int32_t>{handle});

    dx->DestroyEvent(handle);
    dx->SetEvent(handle);
    dx->SetEvent(0);  // a timer that ticks before the event exists
    dx->DestroyEvent(handle);
    DeliverQueuedCalls();
    EXPECT_EQ(window.calls.size(), 1u);

    EXPECT_EQ(rt::RunStep([&] { dx->SetEvent(handle + 1000); }).number, rt::E_INVALIDARG)
        << "a handle never issued is refused";
    EXPECT_THROW(dx->DestroyEvent(-5), rt::RuntimeError);
}

TEST_F(DirectX8Test, EventsOfOneRootCanBeSignalledThroughAnother) {
    auto other = CreateDirectX8();
    const std::int32_t handle = dx->CreateEvent(window);
    other->SetEvent(handle);
    DeliverQueuedCalls();
    EXPECT_EQ(window.calls, std::vector<std::int32_t>{handle});
}

TEST_F(DirectX8Test, DirectInputCreateFailsWithoutAnyKeyboardAndSaysWhy) {
    testing::InputDeviceFolder noKeyboards;  // whatever keyboards this machine has stay out of it
    noKeyboards.StandInForDevInput();
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    ::testing::internal::CaptureStderr();
    const rt::StepResult failed = rt::RunStep([&] { dx->DirectInputCreate(); });
    EXPECT_EQ(failed.number, rt::E_FAIL) << "no keyboard backend can open";
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (!display.isNull()) qputenv("DISPLAY", display);
    EXPECT_EQ(said.rfind("Tester: no keyboard could be opened: ", 0), 0u) << said;
    EXPECT_NE(said.find("DISPLAY is not set"), std::string::npos) << said;
    const std::string line = said.substr(0, said.find('\n'));
    EXPECT_TRUE(failed.description.ends_with(line.substr(line.find(": ") + 2)))
        << "the error says the same, for a box to show: " << failed.description;
}

TEST_F(DirectX8Test, CreateNewGuidGivesADifferentGuidEachTime) {
    const std::string first = dx->CreateNewGuid();
    const std::string second = dx->CreateNewGuid();
    EXPECT_EQ(first.size(), 38u) << "the registry form, braces included: " << first;
    EXPECT_EQ(first.front(), '{');
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace dx8
