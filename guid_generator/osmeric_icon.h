#pragma once
// Osmeric's icon, drawn in code at 16 x 16 and 32 x 32: a blue tile holding a pair of white curly
// braces around an amber dot, a GUID in its registry form reduced to its shape.

#include <QIcon>
#include <QImage>

QImage DrawOsmericIcon(int size);
QIcon OsmericIcon();
