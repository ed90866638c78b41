#include "platform/forms/form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "platform/forms/option_button.h"
#include "platform/forms/window_watches.h"
#include "platform/geometry/twips.h"
#include "platform/runtime/program.h"

namespace forms {

Form::Form() : QWidget(nullptr) {
    clientSize_ = size();
    // Controls stand where their twips put them, from the left edge, and read left to right (an
    // arrow key's caption among them) whatever the language's direction.
    setLayoutDirection(Qt::LeftToRight);
    ApplyFrame();
}

void Form::SetCaption(const QString& caption) { setWindowTitle(caption); }

void Form::SetClientSize(int widthTwips, int heightTwips) {
    clientSize_ = QSize(geometry::TwipsToPixels(widthTwips), geometry::TwipsToPixels(heightTwips));
    ApplyFrame();
}

void Form::SetBorderStyle(BorderStyle style) {
    borderStyle_ = style;
    ApplyFrame();
}

void Form::SetTitleBarBoxes(TitleBarBoxes boxes) {
    boxes_ = boxes;
    ApplyFrame();
}

void Form::SetShowInTaskbar(bool show) {
    showInTaskbar_ = show;
    ApplyFrame();
}

void Form::SetStartUpPosition(StartUpPosition position) { startUpPosition_ = position; }

void Form::SetScreenOnly(bool screenOnly) {
    if (screenOnly == screenOnly_) return;
    screenOnly_ = screenOnly;
    for (QObject* child : children())
        if (auto* button = dynamic_cast<OptionButton*>(child)) button->AccessibleValueMayHaveChanged();
}

void Form::ApplyFrame() {
    // A tool window is the one kind of top-level window that window managers keep out of the task bar.
    Qt::WindowFlags flags = (showInTaskbar_ ? Qt::Window : Qt::Tool) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (boxes_.controlBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (boxes_.minButton) flags |= Qt::WindowMinimizeButtonHint;
    if (boxes_.maxButton && borderStyle_ == BorderStyle::Sizable) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);

    if (borderStyle_ == BorderStyle::FixedSingle) {
        setFixedSize(clientSize_);
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(clientSize_);
    }
}

std::intptr_t Form::hWnd() { return static_cast<std::intptr_t>(winId()); }

void Form::Show() { show(); }

void Form::RaiseLoad() {
    rt::Dispatch([this] { Form_Load(); });
}

void Form::setVisible(bool visible) {
    if (visible) PlaceOnFirstShow();
    QWidget::setVisible(visible);
}

void Form::PlaceOnFirstShow() {
    if (placed_) return;
    placed_ = true;
    if (startUpPosition_ != StartUpPosition::CenterScreen) return;
    PlaceCentred();
    MarkPositionAsTheProgramsChoice(*this);
    // Placed by the program, the window is placed again when the screens change so that it no
    // longer lies wholly on its screen (a smaller size, a monitor unplugged), so that it stays
    // where the user can reach it.
    // The check is queued: when a change is told, the toolkit has not yet moved the windows of a
    // screen that goes to another, nor named the new primary screen.
    const auto watchScreen = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &Form::PlaceAgainIfOffScreen, Qt::QueuedConnection);
        connect(screen, &QScreen::availableGeometryChanged, this, &Form::PlaceAgainIfOffScreen, Qt::QueuedConnection);
    };
    for (QScreen* screen : QGuiApplication::screens()) watchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, watchScreen);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &Form::PlaceAgainIfOffScreen, Qt::QueuedConnection);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &Form::PlaceAgainIfOffScreen, Qt::QueuedConnection);
}

void Form::PlaceCentred() {
    // "Centred on the screen" is the primary screen, wherever the window would open otherwise.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // A window larger than the screen (a scaled one, a small screen) goes to the top-left corner,
    // frame included, so that its title bar and system menu stay on the screen.
    if (clientSize_.width() > area.width() || clientSize_.height() > area.height()) {
        move(area.topLeft());
        return;
    }
    // The client area is centred; the window manager's frame is added around it.
    QRect client(QPoint(), clientSize_);
    client.moveCenter(area.center());
    setGeometry(client);
}

void Form::PlaceAgainIfOffScreen() {
    if (!isVisible()) return;
    const QScreen* screen = this->screen();
    if (screen && screen->availableGeometry().contains(frameGeometry())) return;
    PlaceCentred();
}

void Form::closeEvent(QCloseEvent* event) {
    std::int16_t cancel = 0;
    rt::Dispatch([&] { Form_Unload(cancel); });
    if (cancel != 0) {
        event->ignore();
    } else {
        event->accept();
    }
}

}  // namespace forms
