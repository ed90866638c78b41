#pragma once
// 32-bit statuses of platform calls: negative means failure. Require is the one way a failure
// becomes a run-time error: a failing status (CheckStatus), or a condition that does not hold.

#include <cstdint>
#include <string_view>

namespace rt {

using Status = std::int32_t;

// Status values are 32-bit patterns conventionally written in hexadecimal.
constexpr Status StatusFromBits(std::uint32_t bits) { return static_cast<Status>(bits); }

inline constexpr Status S_OK = 0;
inline constexpr Status E_FAIL = StatusFromBits(0x80004005);
inline constexpr Status E_INVALIDARG = StatusFromBits(0x80070057);
inline constexpr Status E_OUTOFMEMORY = StatusFromBits(0x8007000E);

constexpr bool Failed(Status status) { return status < 0; }

// Raises the run-time error `number` unless `ok`; `what` says which call failed and why. A failing
// status (negative) is described as an automation error with its hexadecimal value, any other
// number (the runtime's own errors) by `what` alone.
void Require(bool ok, std::int32_t number, std::string_view what);

// Raises a run-time error carrying `status` when it is negative.
inline void CheckStatus(Status status, std::string_view what) { Require(!Failed(status), status, what); }

}  // namespace rt
