#include "platform/forms/option_button.h"

#include <QAccessible>
#include <QPainter>

#include "platform/forms/accessible_controls.h"
#include "platform/forms/fitted_font.h"
#include "platform/forms/form.h"

namespace forms {
namespace {

// A raised key is light grey with a bevel; a sunken one is a saturated blue with white text, so
// that a key that is on stands out from across the room.
const QColor RaisedFace(0xE4, 0xE4, 0xE4);
const QColor SunkenFace(0x1E, 0x5A, 0xC8);
const QColor Highlight(0xFF, 0xFF, 0xFF);
const QColor Shadow(0x80, 0x80, 0x80);
const QColor DarkShadow(0x30, 0x30, 0x30);
const QColor RaisedText(0x00, 0x00, 0x00);
const QColor SunkenText(0xFF, 0xFF, 0xFF);

constexpr int BevelWidth = 2;
constexpr int LargestCaptionPixels = 11;

// Draws a two-pixel bevel: light on the top and left edges when raised, dark when sunken.
void DrawBevel(QPainter& painter, QRect rect, bool sunken) {
    const QColor& outerTopLeft = sunken ? DarkShadow : Highlight;
    const QColor& outerBottomRight = sunken ? Highlight : DarkShadow;
    const QColor& innerTopLeft = sunken ? Shadow : RaisedFace;
    const QColor& innerBottomRight = sunken ? SunkenFace : Shadow;
    for (const auto& [topLeft, bottomRight] :
         {std::pair{outerTopLeft, outerBottomRight}, std::pair{innerTopLeft, innerBottomRight}}) {
        painter.setPen(topLeft);
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
        rect.adjust(1, 1, -1, -1);
    }
}

}  // namespace

OptionButton::OptionButton(QWidget* window) : QAbstractButton(window) {
    InstallAccessibleControls();
    // Takes no keyboard focus: a key typed into the window never acts on a button.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The value is ours, not the toolkit's checked state: that would tell assistive technology of
    // every change at once, the states in between included.
    connect(this, &QAbstractButton::clicked, this, [this] { SetValue(true); });
    FitCaptionFont();
}

void OptionButton::SetValue(bool on) {
    if (on == value_) return;
    value_ = on;
    update();
    if (on) TurnOffTheOthersInTheGroup();
    AnnounceValueLater();
}

bool OptionButton::AccessibleValue() const {
    const auto* window = dynamic_cast<const Form*>(parentWidget());
    return value_ && !(window && window->ScreenOnly());
}

void OptionButton::AnnounceValueLater() {
    if (announcementQueued_) return;
    announcementQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { AnnounceValue(); }, Qt::QueuedConnection);
}

void OptionButton::AnnounceValue() {
    announcementQueued_ = false;
    // A hidden button is not shown to assistive technology, nor are its changes.
    if (AccessibleValue() == announcedValue_ || isHidden()) return;
    announcedValue_ = AccessibleValue();
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void OptionButton::TurnOffTheOthersInTheGroup() {
    if (!parentWidget()) return;
    for (QObject* sibling : parentWidget()->children()) {
        auto* other = dynamic_cast<OptionButton*>(sibling);
        if (other && other != this) other->SetValue(false);
    }
}

void OptionButton::SetCaption(const QString& caption) {
    setText(caption);
    FitCaptionFont();
}

void OptionButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    FitCaptionFont();
}

// The largest font, up to a size that reads well on a key, whose caption fits inside the bevel.
void OptionButton::FitCaptionFont() {
    QFont captionFont = font();
    captionFont.setStretch(QFont::SemiCondensed);
    captionFont.setPixelSize(LargestCaptionPixels);
    setFont(FitFont(captionFont, text(), QSize(width() - 2 * BevelWidth - 2, height() - 2 * BevelWidth)));
}

void OptionButton::paintEvent(QPaintEvent* /*event*/) {
    const bool sunken = value_ || isDown();
    QPainter painter(this);
    painter.fillRect(rect(), sunken ? SunkenFace : RaisedFace);
    DrawBevel(painter, rect(), sunken);

    QRect captionArea = rect().adjusted(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth);
    if (sunken) captionArea.translate(1, 1);  // a pressed key's caption sinks with it
    painter.setPen(sunken ? SunkenText : RaisedText);
    painter.drawText(captionArea, Qt::AlignCenter, text());
}

}  // namespace forms
