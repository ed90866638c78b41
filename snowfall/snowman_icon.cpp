// snowman's icon: a snowman in a black hat and a red scarf on a snow drift, under falling flakes,
// on a night-blue tile.

#include <QPainterPath>

#include "snowfall/snowman_icon.h"

namespace {

const QColor Night(0x14, 0x24, 0x52);
const QColor NightEdge(0x0A, 0x14, 0x30);
const QColor Snow(0xFA, 0xFC, 0xFF);
const QColor SnowShadow(0xAA, 0xB9, 0xE1);
const QColor Hat(0x14, 0x14, 0x1C);
const QColor Scarf(0xD2, 0x23, 0x2D);
const QColor Carrot(0xFF, 0x82, 0x14);

const QRectF TileRect(1.25, 1.25, 29.5, 29.5);

// A snowball lit from the upper left.
QBrush Snowball(QPointF centre, double radius) {
    QRadialGradient shade(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.6);
    shade.setColorAt(0.0, Snow);
    shade.setColorAt(0.6, Snow);
    shade.setColorAt(1.0, SnowShadow);
    return shade;
}

}  // namespace

void PaintSnowmanIcon(QPainter& painter, int pixels) {
    painter.setPen(QPen(NightEdge, 1.5));
    painter.setBrush(Night);
    painter.drawRoundedRect(TileRect, 6, 6);

    painter.setPen(Qt::NoPen);

    // Flakes only where they are big enough to be seen as more than noise.
    if (pixels > 16) {
        painter.setBrush(Snow);
        for (const QPointF flake : {QPointF(5, 6), QPointF(26, 5), QPointF(24, 13), QPointF(6, 15), QPointF(27, 21)})
            painter.drawEllipse(flake, 1.1, 1.1);
    }

    // The drift, cut to the tile by its shape rather than a clip, which scalable icons lose.
    QPainterPath tile, drift;
    tile.addRoundedRect(TileRect.adjusted(0.75, 0.75, -0.75, -0.75), 5.25, 5.25);
    drift.addEllipse(QPointF(16, 40), 22, 12);
    painter.setBrush(Snow);
    painter.drawPath(drift.intersected(tile));

    const QPointF body(16, 22), head(16, 13);
    painter.setBrush(Snowball(body, 7.5));
    painter.drawEllipse(body, 7.5, 7.5);
    painter.setBrush(Snowball(head, 5));
    painter.drawEllipse(head, 5, 5);

    painter.setBrush(Scarf);
    painter.drawRoundedRect(QRectF(11, 16.6, 10, 2.4), 1, 1);
    painter.drawRect(QRectF(17.5, 17.5, 2.2, 5));

    painter.setBrush(Hat);
    painter.drawRect(QRectF(10, 8, 12, 1.6));     // brim
    painter.drawRect(QRectF(12.2, 2.2, 7.6, 6));  // crown

    painter.setBrush(Carrot);
    QPainterPath nose;
    nose.moveTo(16, 12.6);
    nose.lineTo(22, 13.8);
    nose.lineTo(16, 14.6);
    nose.closeSubpath();
    painter.drawPath(nose);

    painter.setBrush(Hat);
    for (const QPointF eye : {QPointF(14.2, 11.6), QPointF(17.6, 11.4)}) painter.drawEllipse(eye, 0.9, 0.9);
}
