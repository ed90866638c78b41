#pragma once
// A fixed array with declared lower and upper bounds whose every access is checked: an index
// outside the bounds raises the subscript error.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/runtime/runtime_error.h"

namespace rt {

[[noreturn]] void RaiseSubscriptOutOfRange();

template <typename T, std::int32_t Lower, std::int32_t Upper>
class BoundedArray {
    static_assert(Lower <= Upper);

public:
    static constexpr std::int32_t UpperBound = Upper;

    T& operator()(std::int32_t index) { return items_[Offset(index)]; }
    const T& operator()(std::int32_t index) const { return items_[Offset(index)]; }

private:
    static std::size_t Offset(std::int32_t index) {
        if (index < Lower || index > Upper) RaiseSubscriptOutOfRange();
        return static_cast<std::size_t>(index - Lower);
    }

    std::array<T, static_cast<std::size_t>(Upper - Lower + 1)> items_{};
};

}  // namespace rt
