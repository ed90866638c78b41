#pragma once
// Helpers for the tests of the DirectX 8 services: delivery of queued calls on the Qt event loop,
// a window stand-in that records its DXCallback calls, and the keyboard opened as a program does.

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <vector>

#include "directx8_services/directx8.h"

namespace dx8::testing {

// Runs the event loop until the queued calls are delivered (a call may queue the next one).
inline void DeliverQueuedCalls() {
    for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
}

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

// The system keyboard as a program opens it: the keyboard format, shared background access, its
// changes signalling an event that calls `window`, acquired.
inline std::shared_ptr<DirectInputDevice8> OpenAcquiredKeyboard(DirectX8& dx, DirectXEvent8& window) {
    auto device = dx.DirectInputCreate()->CreateDevice("GUID_SysKeyboard");
    device->SetCommonDataFormat(DIFORMAT_KEYBOARD);
    device->SetCooperativeLevel(0, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    device->SetEventNotification(dx.CreateEvent(window));
    device->Acquire();
    return device;
}

}  // namespace dx8::testing
