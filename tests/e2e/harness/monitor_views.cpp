// Prints, one a line on standard error, the displays SDL sees and the screens Qt sees on the X
// server of DISPLAY, as "SDL x,y wxh" and "Qt x,y wxh" with " primary" after Qt's primary screen:
// the two toolkits do not count monitors alike.

#include <SDL.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL cannot start: %s\n", SDL_GetError());
        return 1;
    }
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        SDL_GetDisplayBounds(i, &bounds);
        std::fprintf(stderr, "SDL %d,%d %dx%d\n", bounds.x, bounds.y, bounds.w, bounds.h);
    }
    SDL_Quit();

    QGuiApplication application(argc, argv);
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        std::fprintf(stderr, "Qt %d,%d %dx%d%s\n", area.x(), area.y(), area.width(), area.height(),
                     screen == QGuiApplication::primaryScreen() ? " primary" : "");
    }
    return 0;
}
