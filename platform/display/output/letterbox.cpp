/*
 * Fits a frame's aspect into a screen by whole-number arithmetic: one side fills the screen, the
 * other is computed and centred.
 */
#include "platform/display/output/letterbox.h"

#include <cstdint>

namespace display {

SDL_Rect LetterboxRect(int frameWidth, int frameHeight, int screenWidth, int screenHeight) {
    SDL_Rect rect{0, 0, screenWidth, screenHeight};
    // Cross products compare the aspects without division; 64 bits keep them from overflowing.
    const std::int64_t widthByHeight = std::int64_t{screenWidth} * frameHeight;
    const std::int64_t heightByWidth = std::int64_t{screenHeight} * frameWidth;
    if (widthByHeight < heightByWidth) {  // the screen is narrower: bars above and below
        // For 640 x 480 on 1280 x 1024: (614400 + 320) / 640 gives 960.
        rect.h = static_cast<int>((widthByHeight + frameWidth / 2) / frameWidth);
    } else if (widthByHeight > heightByWidth) {  // wider: bars left and right
        rect.w = static_cast<int>((heightByWidth + frameHeight / 2) / frameHeight);
    }
    rect.x = (screenWidth - rect.w) / 2;
    rect.y = (screenHeight - rect.h) / 2;
    return rect;
}

}  // namespace display
