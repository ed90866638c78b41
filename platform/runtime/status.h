#pragma once
// 32-bit statuses of platform calls: negative means failure. CheckStatus is the one place where a
// failing status becomes a run-time error whose number is that status.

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

// Raises a run-time error carrying `status` when it is negative; `what` says which call failed.
void CheckStatus(Status status, std::string_view what);

}  // namespace rt
