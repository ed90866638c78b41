#pragma once
// Window layout lengths: 15 twips make one logical pixel (at 96 dots per inch).

namespace geometry {

inline constexpr int TwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) {
    // Round to the nearest pixel, halves away from zero.
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

}  // namespace geometry
