#pragma once
// Icons painted in code on a 32 x 32 unit grid, so that one painting gives every size.

#include <QImage>
#include <QPainter>

namespace forms {

// Paints an icon on the 32-unit grid; `pixels` is the size it will be shown at, so that a
// painting can keep its strokes legible at the smallest sizes.
using IconPainting = void (*)(QPainter& painter, int pixels);

// The icon drawn at `pixels` x `pixels`, antialiased, on a transparent ground.
QImage DrawIcon(IconPainting paint, int pixels);

}  // namespace forms
