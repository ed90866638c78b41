/*
 * Builds and throws the exception that carries a failure's number and bare description, both also
 * joined in what().
 */
#include "platform/runtime/runtime_error.h"

#include <utility>

namespace rt {

// The base copies description before the member takes it by move.
RuntimeError::RuntimeError(std::int32_t number, std::string description)
    : std::runtime_error("Run-time error " + std::to_string(number) + ": " + description),
      number_(number),
      description_(std::move(description)) {}

void Raise(std::int32_t number, std::string description) { throw RuntimeError(number, std::move(description)); }

}  // namespace rt
