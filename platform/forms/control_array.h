#pragma once
// A control array: controls of one kind on one window, each addressed by its 16-bit Index.
//
// Addressing an index that has no element raises the run-time error for a missing element. Find
// answers the same question without raising, for code that passes over missing elements often.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/runtime_error.h"

namespace forms {

inline constexpr std::int32_t ErrControlArrayElementMissing = 340;

[[noreturn]] void RaiseControlArrayElementMissing(std::int16_t index);

template <typename Control>
class ControlArray {
public:
    // The array does not own its controls; their window does.
    void Add(std::int16_t index, Control& control) {
        if (slots_.empty()) {
            lowest_ = index;
        } else if (index < lowest_) {
            slots_.insert(slots_.begin(), static_cast<std::size_t>(lowest_ - index), nullptr);
            lowest_ = index;
        }
        const std::size_t slot = Slot(index);
        if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
        slots_[slot] = &control;
    }

    Control& operator()(std::int16_t index) const {
        Control* control = Find(index);
        if (!control) RaiseControlArrayElementMissing(index);
        return *control;
    }

    // The element with `index`, or nullptr when there is none.
    Control* Find(std::int16_t index) const noexcept {
        if (index < lowest_) return nullptr;
        const std::size_t slot = Slot(index);
        return slot < slots_.size() ? slots_[slot] : nullptr;
    }

private:
    std::size_t Slot(std::int16_t index) const noexcept { return static_cast<std::size_t>(index - lowest_); }

    std::vector<Control*> slots_;
    std::int16_t lowest_ = 0;
};

}  // namespace forms
