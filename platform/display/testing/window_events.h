#pragma once
// Helpers for unit tests of the SDL window: the events that a key, typed text and a close request
// put into SDL's queue for one window.

#include <SDL.h>

#include <cstring>

#include "platform/display/window/form_window.h"

namespace display::testing {

inline SDL_Event KeyDown(const FormWindow& window, SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = static_cast<Uint32>(window.hWnd());
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
}

inline SDL_Event TextInput(const FormWindow& window, const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = static_cast<Uint32>(window.hWnd());
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    return event;
}

inline SDL_Event CloseRequest(const FormWindow& window) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = static_cast<Uint32>(window.hWnd());
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    return event;
}

inline void Push(SDL_Event event) { SDL_PushEvent(&event); }

}  // namespace display::testing
