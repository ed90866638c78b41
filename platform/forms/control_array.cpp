/*
 * Raises error 340 with the missing index in its text, for ControlArray's call operator.
 */
#include "platform/forms/control_array.h"

namespace forms {

void RaiseControlArrayElementMissing(std::int16_t index) {
    rt::Raise(ErrControlArrayElementMissing, "Control array element '" + std::to_string(index) + "' doesn't exist");
}

}  // namespace forms
