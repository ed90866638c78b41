#include "platform/forms/painted_icon.h"

namespace forms {

QImage DrawIcon(IconPainting paint, int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / 32.0, pixels / 32.0);
    paint(painter, pixels);
    return image;
}

}  // namespace forms
