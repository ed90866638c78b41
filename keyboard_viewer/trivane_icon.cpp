// Trivane's icon: a keyboard seen from above with raised grey keys and one key pressed in the
// program's own blue, the way its window shows a held key.

#include "keyboard_viewer/trivane_icon.h"

namespace {

const QColor Case(0x3A, 0x3F, 0x48);
const QColor CaseEdge(0x22, 0x25, 0x2B);
const QColor RaisedKey(0xE4, 0xE4, 0xE4);
const QColor PressedKey(0x1E, 0x5A, 0xC8);

}  // namespace

void PaintTrivaneIcon(QPainter& painter, int /*pixels*/) {
    painter.setPen(QPen(CaseEdge, 1.5));
    painter.setBrush(Case);
    painter.drawRoundedRect(QRectF(1.25, 5.25, 29.5, 21.5), 4, 4);

    // Two rows of four keys above a space bar; the second key of the lower row is held.
    painter.setPen(Qt::NoPen);
    constexpr double Left = 4.5, Width = 5, Gap = 2, Height = 4.6;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            const bool pressed = row == 1 && column == 1;
            painter.setBrush(pressed ? PressedKey : RaisedKey);
            painter.drawRoundedRect(QRectF(Left + column * (Width + Gap), 8 + row * (Height + Gap), Width, Height), 1,
                                    1);
        }
    }
    painter.setBrush(RaisedKey);
    painter.drawRoundedRect(QRectF(Left + Width + Gap, 8 + 2 * (Height + Gap), 2 * Width + Gap, Height), 1, 1);
}
