#pragma once
// Osmeric's icon: a blue tile holding a pair of white curly braces around an amber dot, a GUID in
// its registry form reduced to its shape. The window carries it at 16 x 16 and 32 x 32; the
// installed icons are drawn from the same painting.

#include <QIcon>
#include <QPainter>

void PaintOsmericIcon(QPainter& painter, int pixels);
QIcon OsmericIcon();
