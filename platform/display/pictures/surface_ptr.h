#pragma once
// An SDL surface owned by one holder and freed with it.

#include <SDL.h>

#include <memory>

namespace display {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace display
