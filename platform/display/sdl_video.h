#pragma once
// Starts SDL's video system for the program: the first window, the root object and the cursor call
// all need it. Starting it also arranges that every end of the program gives the screen and the
// cursor back (SDL_Quit in an end hook, which runs before any error report is shown) and that the
// error report appears in SDL's message box.

namespace display {

// Raises the "can't create object" run-time error when no display can be opened.
void EnsureVideo();

}  // namespace display
