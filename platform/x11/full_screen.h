#pragma once
// Full screen on X11 where SDL alone falls short. SDL 2.26 counts RandR outputs, not RandR 1.5
// monitors, and takes one screen split into monitors (xrandr --setmonitor) for one display: the
// primary monitor is taken from RandR itself. And SDL asks the window manager for full screen
// (_NET_WM_STATE_FULLSCREEN): with no window manager running, or one that ignores the request
// (twm), the window would stay a small window in the middle of the screen. There the window
// covers the monitor by itself, as a window that no window manager manages, and takes the keyboard
// focus itself.

#include <SDL.h>

#include <optional>

namespace x11 {

struct FullScreenPlace {
    SDL_Rect monitor{};           // in the screen's coordinates
    bool byWindowManager = true;  // false: the window covers the monitor by itself
};

// Where `window` goes full screen, and who makes it so. On other window systems than X11: SDL's
// own display of the window, made full screen by the window system.
FullScreenPlace FullScreenPlaceOf(SDL_Window* window);

// Takes the hidden `window` from the window manager, so that it covers what it is sized to.
void KeepFromTheWindowManager(SDL_Window* window);

// Gives the keyboard focus to the shown `window`, where no window manager does.
void TakeKeyboardFocus(SDL_Window* window);

// Where the window's inside really is on the screen: SDL gives a full-screen window its display's
// place, whatever the window manager did. Nothing on other window systems.
std::optional<SDL_Rect> PlaceOnTheScreen(SDL_Window* window);

// Asks the window manager again to make the window full screen (SDL asks only once for a window
// it counts as full screen). Does nothing on other window systems.
void AskForFullScreenAgain(SDL_Window* window);

// Bits per pixel of the window's X11 visual, for refusing screens of too few (an 8-bit screen
// names colour-map entries, not colours, and SDL has no surface or renderer for it); nothing on
// other window systems.
std::optional<int> X11WindowDepth(SDL_Window* window);

}  // namespace x11
