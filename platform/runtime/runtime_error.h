#pragma once
// Run-time errors: the one way a failure travels from where it happens to the event handler that
// was running, and from there to the standard error report.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rt {

// Error numbers of the runtime's own checks.
enum ErrorNumber : std::int32_t {
    ErrInvalidProcedureCall = 5,
    ErrOverflow = 6,
    ErrOutOfMemory = 7,
    ErrSubscriptOutOfRange = 9,
    ErrInternal = 51,
    ErrFileNotFound = 53,
    ErrCannotCreateObject = 429,
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(std::int32_t number, std::string description);

    std::int32_t Number() const { return number_; }
    const std::string& Description() const { return description_; }

private:
    std::int32_t number_;
    std::string description_;
};

[[noreturn]] void Raise(std::int32_t number, std::string description);

}  // namespace rt
