#pragma once
// The DirectX8 root object: input, events and new GUIDs.

#include <memory>

#include "directx8_services/directx8.h"
#include "directx8_services/event_service.h"
#include "directx8_services/keyboard_backend.h"

namespace dx8 {

class DirectX8Root final : public DirectX8 {
public:
    DirectX8Root(std::shared_ptr<EventService> events, KeyboardOpener openKeyboard);

    // Fails when no keyboard backend opens, after saying why on standard error.
    std::shared_ptr<DirectInput8> DirectInputCreate() override;
    std::int32_t CreateEvent(DirectXEvent8& callback) override;
    // 0 and destroyed handles are accepted and do nothing; a handle never issued fails with
    // E_INVALIDARG.
    void SetEvent(std::int32_t eventHandle) override;
    void DestroyEvent(std::int32_t eventHandle) override;
    std::string CreateNewGuid() override;

private:
    std::shared_ptr<EventService> events_;
    KeyboardOpener openKeyboard_;
};

}  // namespace dx8
