#pragma once
// The statuses of a picture that cannot be read, one for each way the system's file calls fail,
// numbered after the system error that says the same.

#include "platform/runtime/status.h"

namespace display::file_status {

inline constexpr rt::Status NotFound = rt::StatusFromBits(0x80070002);
inline constexpr rt::Status PathNotFound = rt::StatusFromBits(0x80070003);
inline constexpr rt::Status TooManyOpenFiles = rt::StatusFromBits(0x80070004);
inline constexpr rt::Status AccessDenied = rt::StatusFromBits(0x80070005);
inline constexpr rt::Status InvalidData = rt::StatusFromBits(0x8007000D);
inline constexpr rt::Status ReadFault = rt::StatusFromBits(0x8007001E);
inline constexpr rt::Status NotRegularFile = rt::StatusFromBits(0x80070032);
inline constexpr rt::Status NameTooLong = rt::StatusFromBits(0x800700CE);
inline constexpr rt::Status IsFolder = rt::StatusFromBits(0x80070150);
inline constexpr rt::Status LinkLoop = rt::StatusFromBits(0x80070781);

}  // namespace display::file_status
