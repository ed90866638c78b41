#pragma once
// What changed between the frame last shown and the next one, so that only that reaches the
// screen: snowman's frames differ from one to the next only where flakes moved.

#include <SDL.h>

#include <vector>

namespace display {

// Compares two RGB565 surfaces of one size row by row. Each run of consecutive rows that differ
// gives one rectangle spanning their differing columns. `shown` is brought up to date with
// `frame` where they differ.
void FindChangedBands(const SDL_Surface& frame, SDL_Surface& shown, std::vector<SDL_Rect>& bands);

}  // namespace display
