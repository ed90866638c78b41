/*
 * Shrinks a font until its text fits, and has controls refit when the desktop's font changes.
 * FitFont measures one size after another with Fits; OnDesktopFontChange hangs an event filter on
 * the control's window.
 */
#include "platform/forms/fitted_font.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <utility>

namespace forms {
namespace {

constexpr int SmallestPixels = 6;

bool Fits(const QFont& font, const QString& text, QSize room) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
}

// Watches the control's window for the application's font change.
class DesktopFontWatch : public QObject {
public:
    DesktopFontWatch(QWidget& control, std::function<void()> refit) : QObject(&control), refit_(std::move(refit)) {
        // The window is looked up once, here, so the control must already be in it.
        control.window()->installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::ApplicationFontChange) refit_();
        return false;
    }

private:
    std::function<void()> refit_;
};

}  // namespace

QFont FitFont(QFont font, const QString& text, QSize room) {
    if (Fits(font, text, room)) return font;
    // The font's own size in pixels, wherever it was given in points.
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // A 9-pixel font that does not fit is tried at 8 and 7; 6 is then returned unmeasured, even if
    // the text is still too large.
    for (--pixels; pixels > SmallestPixels; --pixels) {
        font.setPixelSize(pixels);
        if (Fits(font, text, room)) return font;
    }
    font.setPixelSize(SmallestPixels);
    return font;
}

void OnDesktopFontChange(QWidget& control, std::function<void()> refit) {
    // The control, as parent, deletes the watch.
    new DesktopFontWatch(control, std::move(refit));
}

}  // namespace forms
