// Draws the programs' installed icons into the folder given: for each of snowman, Trivane and
// Osmeric, <program>-16.png, <program>-32.png, <program>-48.png and the scalable <program>.svg,
// all from the one painting of each icon.

#include <QString>
#include <QSvgGenerator>

#include <cstdio>

#include "guid_generator/osmeric_icon.h"
#include "keyboard_viewer/trivane_icon.h"
#include "platform/forms/painted_icon.h"
#include "snowfall/snowman_icon.h"

namespace {

bool WritePng(forms::IconPainting paint, int pixels, const QString& path) {
    return forms::DrawIcon(paint, pixels).save(path, "PNG");
}

bool WriteSvg(forms::IconPainting paint, const QString& program, const QString& path) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(32, 32));
    svg.setViewBox(QRectF(0, 0, 32, 32));
    svg.setTitle(program);
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, 32);
    return painter.end();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const struct {
        const char* program;
        forms::IconPainting paint;
    } icons[] = {{"snowman", PaintSnowmanIcon}, {"Trivane", PaintTrivaneIcon}, {"Osmeric", PaintOsmericIcon}};
    for (const auto& icon : icons) {
        const QString stem = folder + "/" + icon.program;
        for (int pixels : {16, 32, 48}) {
            const QString path = stem + "-" + QString::number(pixels) + ".png";
            if (!WritePng(icon.paint, pixels, path)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
        if (!WriteSvg(icon.paint, icon.program, stem + ".svg")) {
            std::fprintf(stderr, "cannot write %s.svg\n", qPrintable(stem));
            return 1;
        }
    }
    return 0;
}
