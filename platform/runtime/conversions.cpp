/*
 * Raises the overflow error for the inline conversions in the header.
 */
#include "platform/runtime/conversions.h"

#include "platform/runtime/runtime_error.h"

namespace rt {

void RaiseOverflow() { Raise(ErrOverflow, "Overflow"); }

}  // namespace rt
