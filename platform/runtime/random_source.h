#pragma once
// The program's uniform random number source: single-precision values in [0, 1), one sequence,
// seeded from a single-precision number (normally the seconds since midnight).

#include <cstddef>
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
    float Next() override { return ToUnit(Output(Step())); }
    // The same sequence, as four interleaved runs of the generator four steps apart, so that the
    // four multiplications do not wait for each other.
    void NextValues(std::span<float> values) override {
        std::size_t i = 0;
        if (values.size() >= 4) {
            constexpr std::uint64_t multiplier2 = Multiplier * Multiplier;
            constexpr std::uint64_t multiplier4 = multiplier2 * multiplier2;
            const std::uint64_t increment4 = increment_ * (multiplier2 * Multiplier + multiplier2 + Multiplier + 1);
            std::uint64_t states[4] = {state_};
            for (int run = 1; run < 4; ++run) states[run] = states[run - 1] * Multiplier + increment_;
            for (; i + 4 <= values.size(); i += 4) {
                for (int run = 0; run < 4; ++run) {
                    values[i + run] = ToUnit(Output(states[run]));
                    states[run] = states[run] * multiplier4 + increment4;
                }
            }
            state_ = states[0];
        }
        for (; i < values.size(); ++i) values[i] = Next();
    }

private:
    // A permuted congruential generator (PCG32): good statistics at a few instructions a draw,
    // for programs that draw thousands of values per frame.
    static constexpr std::uint64_t Multiplier = 6364136223846793005ULL;

    // Advances the state; gives the state before.
    std::uint64_t Step() {
        const std::uint64_t old = state_;
        state_ = old * Multiplier + increment_;
        return old;
    }
    static std::uint32_t Output(std::uint64_t old) {
        const auto shuffled = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
        const auto rotation = static_cast<unsigned>(old >> 59);
        return (shuffled >> rotation) | (shuffled << ((32 - rotation) & 31));
    }
    static float ToUnit(std::uint32_t bits) { return static_cast<float>(bits >> 8) * 0x1p-24f; }

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1442695040888963407ULL;
};

// Seconds since local midnight, with the fraction, in single precision.
float SecondsSinceMidnight();

}  // namespace rt
