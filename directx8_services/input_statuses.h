#pragma once
// Failure statuses of the input objects besides DIERR_NOTACQUIRED, with their published values.

#include "platform/runtime/status.h"

namespace dx8 {

inline constexpr rt::Status DIERR_INVALIDPARAM = rt::E_INVALIDARG;
inline constexpr rt::Status DIERR_UNSUPPORTED = rt::StatusFromBits(0x80004001);
inline constexpr rt::Status DIERR_DEVICENOTREG = rt::StatusFromBits(0x80040154);
inline constexpr rt::Status DIERR_INPUTLOST = rt::StatusFromBits(0x8007001E);

}  // namespace dx8
