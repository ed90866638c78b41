#include "platform/forms/event_loop.h"

#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>
#include <utility>

namespace forms {

DescriptorWatch::DescriptorWatch(int descriptor, std::function<void()> onReadable)
    : notifier_(std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read)) {
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, std::move(onReadable));
}

DescriptorWatch::~DescriptorWatch() = default;

void DescriptorWatch::SetEnabled(bool enabled) { notifier_->setEnabled(enabled); }

PostedCalls::PostedCalls() : target_(std::make_unique<QObject>()) {}

PostedCalls::~PostedCalls() = default;

void PostedCalls::Post(std::function<void()> call) {
    // Queued calls go to the target, so that none runs once it is gone.
    QMetaObject::invokeMethod(target_.get(), std::move(call), Qt::QueuedConnection);
}

}  // namespace forms
