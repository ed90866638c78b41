#include "guid_generator/osmeric_icon.h"

#include <QPainterPath>
#include <QPixmap>

#include "platform/forms/painted_icon.h"

namespace {

const QColor Tile(0x1F, 0x5F, 0xA8);
const QColor TileEdge(0x12, 0x3C, 0x6E);
const QColor Brace(0xFF, 0xFF, 0xFF);
const QColor Dot(0xFF, 0xB3, 0x1A);

// A curly brace opening to the right, on a 32-unit grid, centred on x = 0.
QPainterPath LeftBrace() {
    QPainterPath path;
    path.moveTo(3, -10);
    path.cubicTo(-1, -10, -1, -8, -1, -5);
    path.cubicTo(-1, -2, -2, 0, -4, 0);
    path.cubicTo(-2, 0, -1, 2, -1, 5);
    path.cubicTo(-1, 8, -1, 10, 3, 10);
    return path;
}

}  // namespace

void PaintOsmericIcon(QPainter& painter, int pixels) {
    painter.setPen(QPen(TileEdge, 1.5));
    painter.setBrush(Tile);
    painter.drawRoundedRect(QRectF(1.25, 1.25, 29.5, 29.5), 6, 6);

    // Strokes a little heavier at the small size, so that they stay at least a pixel and a half.
    const double strokeWidth = pixels <= 16 ? 3.2 : 2.6;
    painter.setPen(QPen(Brace, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QPainterPath brace = LeftBrace();
    painter.save();
    painter.translate(10, 16);
    painter.drawPath(brace);
    painter.restore();
    painter.save();
    painter.translate(22, 16);
    painter.scale(-1, 1);
    painter.drawPath(brace);
    painter.restore();

    painter.setPen(Qt::NoPen);
    painter.setBrush(Dot);
    painter.drawEllipse(QPointF(16, 16), 3.2, 3.2);
}

QIcon OsmericIcon() {
    QIcon icon;
    for (int size : {16, 32}) icon.addPixmap(QPixmap::fromImage(forms::DrawIcon(PaintOsmericIcon, size)));
    return icon;
}
