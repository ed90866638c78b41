#include <memory>

#include "directx8_services/directx8.h"
#include "directx8_services/directx8_root.h"
#include "directx8_services/system_keyboard.h"

// Every root object of the process shares one event service, so that an event created through
// one root can be signalled through another, as event handles are the process's.
std::shared_ptr<DirectX8> CreateDirectX8() {
    static std::weak_ptr<dx8::EventService> sharedEvents;
    auto events = sharedEvents.lock();
    if (!events) {
        events = std::make_shared<dx8::EventService>();
        sharedEvents = events;
    }
    return std::make_shared<dx8::DirectX8Root>(std::move(events), dx8::OpenSystemKeyboard);
}
