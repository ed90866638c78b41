#pragma once
// The program's uniform random number source: single-precision values in [0, 1), one sequence,
// seeded from a single-precision number (normally the seconds since midnight).

#include <cstdint>

namespace rt {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Seed(float seed) = 0;
    virtual float Next() = 0;
};

class UniformRandomSource final : public RandomSource {
public:
    void Seed(float seed) override;
    // 24 random bits scaled by 2^-24: every value is exact in single precision and never 1.0.
    float Next() override;

private:
    // A permuted congruential generator (PCG32): good statistics at a few instructions a draw,
    // for programs that draw thousands of values per frame.
    std::uint32_t NextBits();

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1442695040888963407ULL;
};

// Seconds since local midnight, with the fraction, in single precision.
float SecondsSinceMidnight();

}  // namespace rt
