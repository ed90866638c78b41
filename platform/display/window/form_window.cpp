#include "platform/display/window/form_window.h"

#include <SDL.h>

#include <map>
#include <string>
#include <string_view>

#include "platform/display/error_box/utf8.h"
#include "platform/display/window/sdl_video.h"
#include "platform/geometry/twips.h"
#include "platform/runtime/end_signals.h"
#include "platform/runtime/program.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/status.h"

namespace display {
namespace {

std::map<std::uint32_t, FormWindow*>& Windows() {
    static std::map<std::uint32_t, FormWindow*> windows;
    return windows;
}

FormWindow* WindowOf(std::uint32_t windowId) {
    const auto found = Windows().find(windowId);
    return found == Windows().end() ? nullptr : found->second;
}

void RaiseKeyPress(FormWindow* window, std::int16_t KeyAscii) {
    if (window == nullptr || !window->KeyPress) return;
    rt::Dispatch([&] { window->KeyPress(KeyAscii); });
    rt::LeaveIfEnded();
}

// Whether the window was closed: a nonzero Cancel keeps it.
bool RaiseUnload(FormWindow* window) {
    if (window == nullptr) return true;
    std::int16_t Cancel = 0;
    if (window->Unload) {
        rt::Dispatch([&] { window->Unload(Cancel); });
        rt::LeaveIfEnded();
    }
    if (Cancel == 0) SDL_HideWindow(SDL_GetWindowFromID(static_cast<std::uint32_t>(window->hWnd())));
    return Cancel == 0;
}

// The process was asked to end: every window is closed. Tells whether all were.
bool UnloadEveryWindow() {
    const auto windows = Windows();
    bool all = true;
    for (const auto& [id, window] : windows) all = RaiseUnload(window) && all;
    return all;
}

// Keys whose character the text input does not give.
std::int16_t ControlCharacterOf(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_ESCAPE: return 27;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 13;
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        default: break;
    }
    if ((key.mod & KMOD_CTRL) != 0 && key.sym >= SDLK_a && key.sym <= SDLK_z) {
        return static_cast<std::int16_t>(key.sym - SDLK_a + 1);
    }
    return 0;
}

// A character beyond Latin-1 gives '?', and so does each byte that begins no UTF-8 character.
void RaiseKeyPressForText(FormWindow* window, std::string_view text) {
    while (!text.empty()) {
        const Utf8Character character = FirstUtf8Character(text);
        const bool latin1 = character.valid && character.codePoint < 256;
        RaiseKeyPress(window, static_cast<std::int16_t>(latin1 ? character.codePoint : '?'));
        text.remove_prefix(character.length);
    }
}

void Deliver(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (const std::int16_t code = ControlCharacterOf(event.key.keysym); code != 0) {
                RaiseKeyPress(WindowOf(event.key.windowID), code);
            }
            break;
        case SDL_TEXTINPUT: RaiseKeyPressForText(WindowOf(event.text.windowID), event.text.text); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) RaiseUnload(WindowOf(event.window.windowID));
            break;
        case SDL_QUIT:
            // A lost display is a failure, never the user's close.
            for (const auto& [id, window] : Windows()) {
                if (const auto lost = WaylandConnectionLoss(SDL_GetWindowFromID(id))) rt::EndOnFatalError(*lost);
            }
            UnloadEveryWindow();
            break;
        default: break;
    }
}

}  // namespace

FormWindow::FormWindow(const FormSettings& settings) {
    EnsureVideo();
    // On a scaled Wayland output the window's picture has the output's pixels (SDL sets the
    // surface's buffer scale), so that the compositor draws it one to one instead of enlarging it.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!settings.showInTaskbar) flags |= SDL_WINDOW_SKIP_TASKBAR;
    SDL_Window* window =
        SDL_CreateWindow(settings.caption.c_str(), geometry::TwipsToPixels(settings.leftTwips),
                         geometry::TwipsToPixels(settings.topTwips), geometry::TwipsToPixels(settings.widthTwips),
                         geometry::TwipsToPixels(settings.heightTwips), flags);
    rt::Require(window != nullptr, rt::ErrCannotCreateObject,
                "Can't create the window \"" + settings.caption + "\": " + SDL_GetError());
    windowId_ = SDL_GetWindowID(window);
    errors_.emplace(window);
    Windows()[windowId_] = this;
}

FormWindow::~FormWindow() {
    Windows().erase(windowId_);
    if (x11::WindowErrorWatch::IsLost(windowId_)) return;  // SDL would wait for ever for its unmapping
    if (SDL_Window* window = SDL_GetWindowFromID(windowId_)) SDL_DestroyWindow(window);
}

void PumpSdlEvents() {
    if (rt::TakeEndRequest() && !UnloadEveryWindow()) rt::DeclineEndRequest();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Deliver(event);
}

}  // namespace display

std::int32_t ShowCursor(std::int32_t bShow) {
    static std::int32_t displayCount = 0;
    displayCount += bShow != 0 ? 1 : -1;
    // The cursor lives with the program's windows; before the first one there is nothing to hide.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return displayCount;
}
