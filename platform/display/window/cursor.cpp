#include "platform/display/window/cursor.h"

#include <SDL.h>

std::int32_t ShowCursor(std::int32_t bShow) {
    static std::int32_t displayCount = 0;
    displayCount += bShow != 0 ? 1 : -1;
    // The cursor lives with the program's windows; before the first one there is nothing to hide.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return displayCount;
}
