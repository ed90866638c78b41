#pragma once
// Where a frame lands on a screen of another size: the largest rectangle of the frame's aspect
// that fits the screen, centred; the rest of the screen stays black.

#include <SDL_rect.h>

namespace display {

SDL_Rect LetterboxRect(int frameWidth, int frameHeight, int screenWidth, int screenHeight);

}  // namespace display
