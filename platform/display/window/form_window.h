#pragma once
// A program's window on SDL, laid out in twips, and the message pump that delivers its events.
//
// The window starts hidden; it appears when a display object takes the screen with it. From its
// creation on it is watched for its destruction by another program (platform/x11/window_errors.h).
// PumpSdlEvents delivers every pending event and returns; each handler runs through rt::Dispatch,
// and a handler that ended the program leaves PumpSdlEvents' caller too.
//
// Implements: a caption, position and size in twips, the task-bar button on or off; KeyPress for
// every typed character up to U+00FF (others, and each byte that is not UTF-8, give '?'), Esc
// (27), Enter and keypad Enter (13), Backspace (8), Tab (9) and Ctrl with a letter (1 to 26);
// Unload on a close request and on a request to end the process (SIGINT, SIGTERM), where a
// nonzero Cancel keeps the window.
// Lacks: Load (the program calls its own), KeyDown and KeyUp, mouse, resize and paint events,
// showing or hiding by the program, controls on the window.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/x11/window_errors.h"

namespace display {

struct FormSettings {
    std::string caption;
    int leftTwips = 0;
    int topTwips = 0;
    int widthTwips = 0;
    int heightTwips = 0;
    bool showInTaskbar = true;
};

class FormWindow {
public:
    explicit FormWindow(const FormSettings& settings);
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    // The window's handle, as display objects take it.
    std::int32_t hWnd() const { return static_cast<std::int32_t>(windowId_); }

    std::function<void(std::int16_t& KeyAscii)> KeyPress;
    // Setting Cancel to a nonzero value keeps the window; otherwise it is hidden afterwards.
    std::function<void(std::int16_t& Cancel)> Unload;

private:
    std::uint32_t windowId_ = 0;
    std::optional<x11::WindowErrorWatch> errors_;
};

// The message pump of SDL's windows: processes every pending window event, then returns.
void PumpSdlEvents();

}  // namespace display

// The window system's cursor-visibility call. It keeps a display count: 0 lowers it, any other
// value raises it, and the mouse cursor is visible over the program's windows while the count is
// not negative. Gives the new count.
std::int32_t ShowCursor(std::int32_t bShow);
