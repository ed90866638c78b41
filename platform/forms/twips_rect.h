#pragma once
// Window layout in twips for Qt widgets; Qt scales logical pixels on HiDPI screens.

#include <QRect>

#include "platform/geometry/twips.h"

namespace forms {

using geometry::TwipsToPixels;

inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace forms
