#pragma once
// An object reference that is created on its first use: every call through it first creates the
// object if the reference is empty. Creation that fails raises a run-time error from the factory.

#include <functional>
#include <memory>
#include <utility>

namespace rt {

template <typename T>
class CreatedOnFirstUse {
public:
    using Factory = std::function<std::shared_ptr<T>()>;

    explicit CreatedOnFirstUse(Factory factory) : factory_(std::move(factory)) {}

    T* operator->() { return &operator*(); }
    T& operator*() {
        if (!object_) object_ = factory_();
        return *object_;
    }

private:
    Factory factory_;
    std::shared_ptr<T> object_;
};

}  // namespace rt
