// Preloaded into a program, counts its presents through SDL (window-surface updates and renderer
// presents) into the file named by PRESENT_COUNTER_FILE, which a test or a benchmark reads while
// the program runs.

#include <SDL.h>
#include <dlfcn.h>

#include "tests/e2e/harness/shared_count.h"

namespace {

void Count() {
    static std::atomic<std::uint64_t>* const count = e2e::SharedCount("PRESENT_COUNTER_FILE");
    if (count) count->fetch_add(1, std::memory_order_relaxed);
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto next = Next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    Count();
    return next(window);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static const auto next = Next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    Count();
    return next(window, rects, count);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto next = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    Count();
    next(renderer);
}
}
