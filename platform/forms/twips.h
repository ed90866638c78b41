#pragma once
// Window layout lengths: 15 twips make one logical pixel, and Qt scales logical pixels on HiDPI
// screens.

#include <QRect>

namespace forms {

inline constexpr int TwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) {
    // Round to the nearest pixel, halves away from zero.
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace forms
