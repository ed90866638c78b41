/*
 * Raises the subscript error when a BoundedArray's bounds check fails.
 */
#include "platform/runtime/bounded_array.h"

namespace rt {

void RaiseSubscriptOutOfRange() { Raise(ErrSubscriptOutOfRange, "Subscript out of range"); }

}  // namespace rt
