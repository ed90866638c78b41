// The floor of any program that presents at the display's rate: a full-screen window that shows
// its unchanged surface, paced like snowman's presents, with the same SDL set-up. Ends on Esc,
// on closing the window, or when killed.

#include <SDL.h>

#include <cstdio>

#include "platform/display/output/frame_pacer.h"
#include "platform/display/window/sdl_video.h"

int main() {
    display::EnsureVideo();  // snowman's own SDL hints
    SDL_Window* window = SDL_CreateWindow("bare present loop", 0, 0, 640, 480, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (window == nullptr) {
        std::fprintf(stderr, "snowman_present_loop_reference: %s\n", SDL_GetError());
        return 1;
    }
    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    display::FramePacer pacer(display::FramePacer::PeriodOf(desktop.refresh_rate));
    SDL_Surface* painted = nullptr;
    int paintedWidth = 0, paintedHeight = 0;
    for (;;) {
        // The window manager may resize the window, which replaces its surface: paint the new one.
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface != nullptr && (surface != painted || surface->w != paintedWidth || surface->h != paintedHeight)) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            painted = surface;
            paintedWidth = surface->w;
            paintedHeight = surface->h;
        }
        if (surface == nullptr || SDL_UpdateWindowSurface(window) != 0) {
            std::fprintf(stderr, "snowman_present_loop_reference: %s\n", SDL_GetError());
            return 1;
        }
        pacer.AfterPresent();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) return 0;
        }
    }
}
