#include "snowfall/touch_scan.h"

#include <cmath>
#include <cstddef>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

#include "platform/runtime/conversions.h"

namespace {

// Boxes built from positions within this distance of 0, and the sums of two of their
// coordinates, lie well inside the 32-bit range.
constexpr float SafePosition = 0x1p29f;
// No move can carry a position farther than 2^31 / 30 < 2^27 pixels in one frame at speeds up to
// 1: from within 2^28 it stays within SafePosition for the whole frame.
constexpr float SafeMovePosition = 0x1p28f;
constexpr float SafeMoveSpeed = 1.0f;
constexpr float AnySpeed = std::numeric_limits<float>::infinity();

// Whether flakes 1..count all lie in the field, with positions within ±positionLimit and speeds
// within ±speedLimit (NaN never is).
bool FieldWithin(const snowfall::FlakeArray& flakes, std::int16_t count, float positionLimit, float speedLimit) {
    if (count > snowfall::FlakeArray::UpperBound) return false;
    bool within = true;
    for (std::int32_t j = 1; j <= count; ++j) {
        const Flake& flake = flakes(j);
        within &= (std::abs(flake.PosX) <= positionLimit) & (std::abs(flake.PosY) <= positionLimit) &
                  (std::abs(flake.SpeedX) <= speedLimit) & (std::abs(flake.SpeedY) <= speedLimit);
    }
    return within;
}

void Fall(Flake& flake) {
    flake.SpeedX = 0;
    flake.SpeedY = 1.0f;
}

#if defined(__SSE2__)
// The other boxes of four flakes in a row, built exactly as the one-at-a-time scan builds them
// (single to double, the right edge's sum in single precision, each edge rounded to nearest with
// ties to even by adding and taking away 1.5 x 2^52), stored into their HitRects; and whether
// any of them overlaps `own`.
bool FourOtherBoxesTouch(Flake* four, const RECT& own) {
    static_assert(sizeof(Flake) == 32 && offsetof(Flake, PosX) == 0 && offsetof(Flake, PosY) == 4 &&
                  offsetof(Flake, HitRect) == 16);
    __m128 x = _mm_loadu_ps(&four[0].PosX), y = _mm_loadu_ps(&four[1].PosX);
    __m128 speedX = _mm_loadu_ps(&four[2].PosX), speedY = _mm_loadu_ps(&four[3].PosX);
    _MM_TRANSPOSE4_PS(x, y, speedX, speedY);  // x: the four PosX, y: the four PosY
    const __m128d integerMagnitude = _mm_set1_pd(6755399441055744.0);
    const auto round = [&](__m128d value) {
        return _mm_cvttpd_epi32(_mm_sub_pd(_mm_add_pd(value, integerMagnitude), integerMagnitude));
    };
    const auto roundFour = [&](__m128 low, __m128 high, __m128d add) {
        return _mm_unpacklo_epi64(round(_mm_add_pd(_mm_cvtps_pd(low), add)),
                                  round(_mm_add_pd(_mm_cvtps_pd(high), add)));
    };
    const __m128 xRight = _mm_add_ps(x, _mm_set1_ps(1.0f));
    const __m128d zero = _mm_setzero_pd(), half = _mm_set1_pd(0.5);
    const __m128i left = roundFour(x, _mm_movehl_ps(x, x), zero);
    const __m128i top = roundFour(y, _mm_movehl_ps(y, y), zero);
    const __m128i right = roundFour(xRight, _mm_movehl_ps(xRight, xRight), zero);
    const __m128i bottom = roundFour(y, _mm_movehl_ps(y, y), half);

    __m128 boxes[4] = {_mm_castsi128_ps(left), _mm_castsi128_ps(top), _mm_castsi128_ps(right),
                       _mm_castsi128_ps(bottom)};
    _MM_TRANSPOSE4_PS(boxes[0], boxes[1], boxes[2], boxes[3]);
    for (int i = 0; i < 4; ++i) _mm_storeu_ps(reinterpret_cast<float*>(&four[i].HitRect), boxes[i]);

    // The overlap with `own` is not empty exactly when both rights lie beyond both lefts and both
    // bottoms below both tops (then neither box is empty either).
    const __m128i ownLeft = _mm_set1_epi32(own.left), ownTop = _mm_set1_epi32(own.top);
    const __m128i ownRight = _mm_set1_epi32(own.right), ownBottom = _mm_set1_epi32(own.bottom);
    __m128i hit = _mm_and_si128(_mm_cmpgt_epi32(right, left), _mm_cmpgt_epi32(right, ownLeft));
    hit = _mm_and_si128(hit, _mm_and_si128(_mm_cmpgt_epi32(ownRight, left), _mm_cmpgt_epi32(ownRight, ownLeft)));
    hit = _mm_and_si128(hit, _mm_and_si128(_mm_cmpgt_epi32(bottom, top), _mm_cmpgt_epi32(bottom, ownTop)));
    hit = _mm_and_si128(hit, _mm_and_si128(_mm_cmpgt_epi32(ownBottom, top), _mm_cmpgt_epi32(ownBottom, ownTop)));
    return _mm_movemask_epi8(hit) != 0;
}
#endif

}  // namespace

namespace snowfall {

// Flake k's box does not change during its scan, and a touch only ever makes it fall: the
// touches are gathered and applied once.
void ScanForTouches(FlakeArray& flakes, std::int32_t k, std::int16_t count) {
    float ix = 0;
    float iy = 0;
    const RECT ownBox = flakes(k).HitRect;
    bool touched = false;
    for (std::int32_t j = 1; j <= count; ++j) {
        if (j == k) continue;
        Flake& other = flakes(j);
        other.HitRect =
            REC(other.PosX, other.PosY, rt::ToSingle(other.PosX + 1.0), static_cast<double>(other.PosY) + 0.5);
        touched |= CheckCollision(other.HitRect, ownBox, ix, iy) > 0;
    }
    if (touched) Fall(flakes(k));
}

void ScanForTouchesUnchecked(FlakeArray& flakes, std::int32_t k, std::int16_t count) {
    using rt::RoundInRangeToInt32;
    float ix = 0;
    float iy = 0;
    Flake* const field = &flakes(0);
    const RECT ownBox = flakes(k).HitRect;
    bool touched = false;
    for (std::int32_t j = 1; j <= count;) {
#if defined(__SSE2__)
        // Four at a time where k is not among them.
        if (j + 3 <= count && !(j <= k && k <= j + 3)) {
            touched |= FourOtherBoxesTouch(field + j, ownBox);
            j += 4;
            continue;
        }
#endif
        if (j != k) {
            Flake& other = field[j];
            other.HitRect = RECT{RoundInRangeToInt32(other.PosX), RoundInRangeToInt32(other.PosY),
                                 RoundInRangeToInt32(static_cast<float>(other.PosX + 1.0)),
                                 RoundInRangeToInt32(static_cast<double>(other.PosY) + 0.5)};
            touched |= CheckCollision(other.HitRect, ownBox, ix, iy) > 0;
        }
        ++j;
    }
    if (touched) Fall(flakes(k));
}

bool ScansCannotFail(const FlakeArray& flakes, std::int16_t count) {
    return FieldWithin(flakes, count, SafePosition, AnySpeed);
}

bool ScansOfAMoveCannotFail(const FlakeArray& flakes, std::int16_t count) {
    return FieldWithin(flakes, count, SafeMovePosition, SafeMoveSpeed);
}

}  // namespace snowfall
