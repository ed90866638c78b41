#pragma once
// The system's DirectInput8 object: hands out the system keyboard. It is created only once a
// keyboard backend has opened, and keeps that backend for its first keyboard device.

#include <memory>

#include "directx8_services/directx8.h"
#include "directx8_services/event_service.h"
#include "directx8_services/keyboard_backend.h"

namespace dx8 {

class SystemInput final : public DirectInput8 {
public:
    SystemInput(std::unique_ptr<KeyboardBackend> keyboard, KeyboardOpener openKeyboard,
                std::shared_ptr<EventService> events);

    // "GUID_SysKeyboard" is the only device; any other name fails with DIERR_DEVICENOTREG.
    std::shared_ptr<DirectInputDevice8> CreateDevice(const std::string& guid) override;

private:
    std::unique_ptr<KeyboardBackend> unusedKeyboard_;
    KeyboardOpener openKeyboard_;
    std::shared_ptr<EventService> events_;
};

}  // namespace dx8
