#include "platform/forms/native_window.h"

#include <QGuiApplication>
#include <QWindow>

namespace forms {

QWindow* TopLevelWindowWithId(std::uint32_t id) {
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->handle() != nullptr && window->winId() == id) return window;
    return nullptr;
}

}  // namespace forms
