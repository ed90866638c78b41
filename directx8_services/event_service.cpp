#include "directx8_services/event_service.h"

#include "platform/runtime/program.h"

namespace dx8 {

EventService::EventService() = default;

EventService::~EventService() = default;

std::int32_t EventService::Create(DirectXEvent8& callback) {
    const std::int32_t handle = ++lastHandle_;
    events_.emplace(handle, Event{&callback});
    return handle;
}

bool EventService::WasIssued(std::int32_t handle) const { return handle >= 0 && handle <= lastHandle_; }

bool EventService::Signal(std::int32_t handle) {
    if (!WasIssued(handle)) return false;
    auto found = events_.find(handle);
    if (found == events_.end() || found->second.pending) return true;
    found->second.pending = true;
    signalled_.push_back(handle);
    ScheduleDelivery();
    return true;
}

bool EventService::Destroy(std::int32_t handle) {
    if (!WasIssued(handle)) return false;
    events_.erase(handle);
    return true;
}

void EventService::ScheduleDelivery() {
    // While a call runs, the next delivery is scheduled when it returns.
    if (deliveryQueued_ || calling_ || signalled_.empty()) return;
    deliveryQueued_ = true;
    deliveries_.Post([this] { DeliverNext(); });
}

void EventService::DeliverNext() {
    deliveryQueued_ = false;
    while (!signalled_.empty()) {
        const std::int32_t handle = signalled_.front();
        signalled_.pop_front();
        auto found = events_.find(handle);
        if (found == events_.end()) continue;  // destroyed after its signal
        found->second.pending = false;
        DirectXEvent8& callback = *found->second.callback;
        calling_ = true;
        rt::Dispatch([&] { callback.DXCallback(handle); });
        calling_ = false;
        break;
    }
    // One call per turn of the event loop, so that input and painting go on between calls.
    ScheduleDelivery();
}

}  // namespace dx8
