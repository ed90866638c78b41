#pragma once
// Starts SDL's video system for the program: the first window, the root object and the cursor call
// all need it. Starting it also arranges that every end of the program gives the screen and the
// cursor back (SDL_Quit in an end hook, which runs before any error report is shown) and that the
// error report appears in SDL's message box.

#include <SDL.h>

#include <optional>
#include <string>

namespace display {

// Raises the "can't create object" run-time error when no display can be opened.
void EnsureVideo();

// Whether SDL's video driver in use is Wayland's.
bool OnWayland();

// Why `window`'s connection to its Wayland compositor broke (the compositor was closed or died),
// for the error report; nothing while it holds, and on other window systems. SDL reports a broken
// connection as a request to quit, as it does a user's, so a quit is judged here.
std::optional<std::string> WaylandConnectionLoss(SDL_Window* window);

// SDL's reason for the last failure; where SDL gives none, that `asked` could not be had.
std::string SdlError(const std::string& asked);

}  // namespace display
