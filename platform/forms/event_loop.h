#pragma once
// The user-interface thread's event loop, for code that must not depend on the toolkit: a watch
// on a descriptor and calls posted to run later. Both run their calls on that thread, between
// other events, never inside the caller.

#include <functional>
#include <memory>

class QObject;
class QSocketNotifier;

namespace forms {

// Calls `onReadable` whenever `descriptor` has something to read, while the watch is enabled and
// lives.
class DescriptorWatch {
public:
    DescriptorWatch(int descriptor, std::function<void()> onReadable);
    ~DescriptorWatch();
    DescriptorWatch(const DescriptorWatch&) = delete;
    DescriptorWatch& operator=(const DescriptorWatch&) = delete;

    void SetEnabled(bool enabled);

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

// Each posted call runs once, on a later turn of the event loop, in the order posted; those still
// waiting when the object goes never run.
class PostedCalls {
public:
    PostedCalls();
    ~PostedCalls();
    PostedCalls(const PostedCalls&) = delete;
    PostedCalls& operator=(const PostedCalls&) = delete;

    void Post(std::function<void()> call);

private:
    std::unique_ptr<QObject> target_;
};

}  // namespace forms
