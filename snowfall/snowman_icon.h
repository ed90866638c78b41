#pragma once
// snowman's icon, painted on a 32 x 32 unit grid like Osmeric's; `pixels` is the size the icon will
// be shown at.

#include <QPainter>

void PaintSnowmanIcon(QPainter& painter, int pixels);
