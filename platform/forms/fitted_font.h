#pragma once
// Text that fits its control whole: a control's font, or where its text would not fit the room
// the control draws it in, the largest smaller size at which it does. Captions of fixed-size
// controls stay whole at any desktop font size this way, and the controls keep their sizes.

#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

namespace forms {

// `font` itself if `text` fits `room` in it (its width within the room's width, a line's height
// within the room's height), else `font` at the largest whole pixel size below that fits; never
// smaller than a size that still reads, six pixels.
QFont FitFont(QFont font, const QString& text, QSize room);

// Runs `refit` each time the desktop's font changes (the user's setting, another theme), for as
// long as `control` lives. Qt tells only the windows; a control whose font is set in full, as a
// fitted one is, would hear nothing of it.
void OnDesktopFontChange(QWidget& control, std::function<void()> refit);

}  // namespace forms
