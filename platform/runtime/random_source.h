#pragma once
// The program's uniform random number source: single-precision values in [0, 1), one sequence,
// seeded from a single-precision number (normally the seconds since midnight).

#include <cstdint>
#include <span>

namespace rt {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Seed(float seed) = 0;
    virtual float Next() = 0;
    // The next values.size() values of the sequence, in order: the same as as many calls of Next,
    // in one call for loops that draw many.
    virtual void NextValues(std::span<float> values) {
        for (float& value : values) value = Next();
    }
};

class UniformRandomSource final : public RandomSource {
public:
    void Seed(float seed) override;
    // 24 random bits scaled by 2^-24: every value is exact in single precision and never 1.0.
    float Next() override { return static_cast<float>(NextBits() >> 8) * 0x1p-24f; }
    void NextValues(std::span<float> values) override {
        for (float& value : values) value = Next();
    }

private:
    // A permuted congruential generator (PCG32): good statistics at a few instructions a draw,
    // for programs that draw thousands of values per frame.
    std::uint32_t NextBits() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + increment_;
        const auto shuffled = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
        const auto rotation = static_cast<unsigned>(old >> 59);
        return (shuffled >> rotation) | (shuffled << ((32 - rotation) & 31));
    }

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1442695040888963407ULL;
};

// Seconds since local midnight, with the fraction, in single precision.
float SecondsSinceMidnight();

}  // namespace rt
