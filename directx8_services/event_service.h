#pragma once
// Events that wake a DirectXEvent8's DXCallback on the user-interface thread.
//
// A signal queues one call. Signals that arrive while an event's call is pending, or while any
// call is running, are merged: the event gets one call after the running one has returned. No
// call starts inside another, even when a callback runs the message pump. Once an event is
// destroyed, nothing more is delivered for it, not even a call that was already queued.
//
// Handles start at 1 and are never reused, so 0 never names an event. Signalling or destroying 0,
// or a handle already destroyed, does nothing: a timer may signal before its event exists or
// after it is gone. A handle this service never issued is refused.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "directx8_services/directx8.h"
#include "platform/forms/event_loop.h"

namespace dx8 {

class EventService {
public:
    EventService();
    ~EventService();
    EventService(const EventService&) = delete;
    EventService& operator=(const EventService&) = delete;

    std::int32_t Create(DirectXEvent8& callback);
    // Both return false for a handle that was never issued.
    bool Signal(std::int32_t handle);
    bool Destroy(std::int32_t handle);

private:
    struct Event {
        DirectXEvent8* callback;
        bool pending = false;
    };

    bool WasIssued(std::int32_t handle) const;
    void ScheduleDelivery();
    void DeliverNext();

    std::map<std::int32_t, Event> events_;
    std::deque<std::int32_t> signalled_;  // in signal order, each live event at most once
    std::int32_t lastHandle_ = 0;
    bool deliveryQueued_ = false;
    bool calling_ = false;
    // Declared last: gone first, taking any queued delivery with it.
    forms::PostedCalls deliveries_;
};

}  // namespace dx8
