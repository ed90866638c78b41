#pragma once
// A Qt widget's rectangle from a layout in twips; Qt scales logical pixels on HiDPI screens.

#include <QRect>

#include "platform/geometry/twips.h"

namespace forms {

inline QRect TwipsRect(int left, int top, int width, int height) {
    using geometry::TwipsToPixels;
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace forms
