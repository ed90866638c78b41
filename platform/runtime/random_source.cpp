/*
 * Starts the generator from the bit pattern of a float, and reads the local clock as a number of
 * seconds that can serve as a seed.
 */
#include "platform/runtime/random_source.h"

#include <bit>
#include <chrono>
#include <ctime>

namespace rt {

void UniformRandomSource::Seed(float seed) {
    // Clearing the state first makes equal seeds give equal sequences, whatever was drawn before.
    state_ = 0;
    Step();
    state_ += std::bit_cast<std::uint32_t>(seed);
    Step();
}

float SecondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const double fraction =
        static_cast<double>(duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000) / 1e6;
    // Near midnight a float moves in steps of 1/128 second, so 86399.999 rounds up to 86400.
    return static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + fraction);
}

}  // namespace rt
