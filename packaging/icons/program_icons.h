#pragma once
// The icons of snowman and Trivane, painted on a 32 x 32 unit grid like Osmeric's; `pixels` is
// the size the icon will be shown at.

#include <QPainter>

void PaintSnowmanIcon(QPainter& painter, int pixels);
void PaintTrivaneIcon(QPainter& painter, int pixels);
