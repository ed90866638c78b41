/*
 * Forwards Qt's focus window changes to a callback and looks up on demand whether the window with
 * the stored handle is active.
 */
#include "platform/forms/window_activation.h"

#include <QGuiApplication>
#include <QWindow>
#include <utility>

namespace forms {

WindowActivation::WindowActivation(std::intptr_t window, std::function<void()> onChange)
    : window_(window), watch_(std::make_unique<QObject>()) {
    // watch_ is the connection's context object: destroying it disconnects the lambda, so onChange
    // cannot run after this object is gone.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, watch_.get(),
                     [onChange = std::move(onChange)](QWindow*) { onChange(); });
}

// Defined here because unique_ptr needs the complete QObject to delete it, and the header only
// declares that class.
WindowActivation::~WindowActivation() = default;

bool WindowActivation::Active() const {
    for (const QWindow* window : QGuiApplication::topLevelWindows())
        if (static_cast<std::intptr_t>(window->winId()) == window_) return window->isActive();
    return false;
}

}  // namespace forms
