#pragma once
// Whether one of the program's windows is the active one, as the toolkit last heard from a Wayland
// compositor (its keyboard focus and the window's activated state), for code that must not depend
// on the toolkit. Natively on Wayland that is the compositor's word, without a delay of the
// toolkit's own; on X11 the toolkit hears of a loss about 100 ms late, so there ask the X server
// instead (platform/x11).

#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace forms {

class WindowActivation {
public:
    // `window` is the window's handle (Form::hWnd); `onChange` runs when the active window changes.
    WindowActivation(std::intptr_t window, std::function<void()> onChange);
    ~WindowActivation();
    WindowActivation(const WindowActivation&) = delete;
    WindowActivation& operator=(const WindowActivation&) = delete;

    bool Active() const;

private:
    std::intptr_t window_;
    std::unique_ptr<QObject> watch_;
};

}  // namespace forms
