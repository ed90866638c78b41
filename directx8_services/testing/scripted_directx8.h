#pragma once
// A DirectX 8 root object and keyboard for tests and benchmarks: the keyboard's state and the
// GUIDs are set by the test, the names of the calls are written to a log in their order, the
// arguments that matter are kept, and failures are switched on by the test.

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "directx8_services/directx8.h"
#include "platform/runtime/status.h"

namespace dx8::testing {

class ScriptedKeyboardDevice : public DirectInputDevice8 {
public:
    explicit ScriptedKeyboardDevice(std::vector<std::string>* log) : log_(log) {}

    // What the keyboard holds now; bit 7 of each held key's byte is set.
    void Hold(const std::set<int>& scanCodes) {
        held = {};
        for (int code : scanCodes) held.key[static_cast<std::size_t>(code)] = 0x80;
    }

    DIKEYBOARDSTATE held;
    bool acquired = false;
    rt::Status readFailure = rt::S_OK;  // a failure of its own for every read, while set
    rt::Status acquireFailure = rt::S_OK;
    int acquireCalls = 0;
    std::intptr_t cooperativeWindow = 0;
    std::int32_t cooperativeFlags = 0;
    std::int32_t dataFormat = 0;
    std::int32_t notifiedEvent = 0;  // the event SetEventNotification was given
    // The window holds the keyboard focus, and every key held went down in it; else the keys
    // went to another window.
    bool focused = false;

    void Acquire() override {
        Log("Acquire");
        ++acquireCalls;
        rt::CheckStatus(acquireFailure, "Acquire");
        acquired = true;
    }
    void Unacquire() override {
        Log("Unacquire");
        acquired = false;
    }
    void GetDeviceStateKeyboard(DIKEYBOARDSTATE& state) override {
        rt::CheckStatus(readFailure, "GetDeviceStateKeyboard");
        rt::Require(acquired, DIERR_NOTACQUIRED, "GetDeviceStateKeyboard");
        state = held;
    }
    void SetCooperativeLevel(std::intptr_t hWnd, std::int32_t flags) override {
        Log("SetCooperativeLevel");
        cooperativeWindow = hWnd;
        cooperativeFlags = flags;
    }
    void SetCommonDataFormat(std::int32_t format) override {
        Log("SetCommonDataFormat");
        dataFormat = format;
    }
    void SetEventNotification(std::int32_t eventHandle) override {
        Log("SetEventNotification");
        notifiedEvent = eventHandle;
    }
    void GetWindowFocusState(WindowFocusState& state) override {
        state = focused ? WindowFocusState{.held = true, .typedInto = held} : WindowFocusState{};
    }

private:
    void Log(const std::string& call) {
        if (log_) log_->push_back(call);
    }
    std::vector<std::string>* log_;
};

class ScriptedDirectInput : public DirectInput8 {
public:
    ScriptedDirectInput(std::shared_ptr<ScriptedKeyboardDevice> keyboard, std::vector<std::string>* log)
        : keyboard_(std::move(keyboard)), log_(log) {}

    std::shared_ptr<DirectInputDevice8> CreateDevice(const std::string& guid) override {
        if (log_) log_->push_back("CreateDevice");
        rt::Require(guid == "GUID_SysKeyboard", rt::E_INVALIDARG, "CreateDevice");
        return keyboard_;
    }

private:
    std::shared_ptr<ScriptedKeyboardDevice> keyboard_;
    std::vector<std::string>* log_;
};

class ScriptedDirectX8 : public DirectX8 {
public:
    static constexpr std::int32_t EventHandle = 7;

    // `log` may be null: nothing is written then.
    explicit ScriptedDirectX8(std::vector<std::string>* log = nullptr)
        : keyboard(std::make_shared<ScriptedKeyboardDevice>(log)), log_(log) {}

    std::shared_ptr<ScriptedKeyboardDevice> keyboard;
    // What CreateNewGuid gives, in order; with none left it fails with an out-of-memory status.
    std::deque<std::string> guids;
    bool failDirectInputCreate = false;
    // Called when CreateEvent runs, so a test can look at the window then.
    std::function<void()> onCreateEvent;
    DirectXEvent8* callback = nullptr;
    std::vector<std::int32_t> signalledEvents;  // what SetEvent was given, in order
    std::int32_t destroyedEvent = 0;

    std::shared_ptr<DirectInput8> DirectInputCreate() override {
        Log("DirectInputCreate");
        rt::Require(!failDirectInputCreate, rt::E_FAIL, "no keyboard could be opened: X11: DISPLAY is not set");
        return std::make_shared<ScriptedDirectInput>(keyboard, log_);
    }
    std::int32_t CreateEvent(DirectXEvent8& event) override {
        Log("CreateEvent");
        callback = &event;
        if (onCreateEvent) onCreateEvent();
        return EventHandle;
    }
    void SetEvent(std::int32_t eventHandle) override {
        Log("SetEvent");
        signalledEvents.push_back(eventHandle);
    }
    void DestroyEvent(std::int32_t eventHandle) override {
        Log("DestroyEvent");
        destroyedEvent = eventHandle;
        callback = nullptr;
    }
    std::string CreateNewGuid() override {
        Log("CreateNewGuid");
        rt::Require(!guids.empty(), rt::E_OUTOFMEMORY, "CreateNewGuid");
        std::string guid = guids.front();
        guids.pop_front();
        return guid;
    }

private:
    void Log(const std::string& call) {
        if (log_) log_->push_back(call);
    }
    std::vector<std::string>* log_;
};

}  // namespace dx8::testing
