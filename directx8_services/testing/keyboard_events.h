#pragma once
// Helpers for the tests of the DirectX 8 services: delivery of queued calls on the Qt event loop,
// a window stand-in that records its DXCallback calls, and the keyboard opened as a program does.

#include <functional>
#include <memory>
#include <vector>

#include "directx8_services/directx8.h"

namespace dx8::testing {

// Runs the event loop until nothing is queued: every queued call delivered, those that the calls
// queue in turn too, and every ready input read. The test's time limit ends a chain of calls that
// never ends.
void DeliverQueuedCalls();

class RecordingWindow : public DirectXEvent8 {
public:
    void DXCallback(std::int32_t eventid) override {
        calls.push_back(eventid);
        ++depth;
        if (depth > deepest) deepest = depth;
        if (duringCall) duringCall(eventid);
        --depth;
    }

    std::vector<std::int32_t> calls;
    std::function<void(std::int32_t)> duringCall;
    int depth = 0;
    int deepest = 0;
};

struct AcquiredKeyboard {
    std::shared_ptr<DirectInputDevice8> device;
    std::int32_t eventHandle = 0;  // what DXCallback is called with on a change
};

// The system keyboard as a program opens it: the keyboard format, shared background access, its
// changes signalling an event that calls `window`, acquired.
inline AcquiredKeyboard OpenAcquiredKeyboard(DirectX8& dx, DirectXEvent8& window) {
    AcquiredKeyboard keyboard{dx.DirectInputCreate()->CreateDevice("GUID_SysKeyboard"), dx.CreateEvent(window)};
    keyboard.device->SetCommonDataFormat(DIFORMAT_KEYBOARD);
    keyboard.device->SetCooperativeLevel(0, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    keyboard.device->SetEventNotification(keyboard.eventHandle);
    keyboard.device->Acquire();
    return keyboard;
}

}  // namespace dx8::testing
