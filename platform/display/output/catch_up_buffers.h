#pragma once
// Window buffers that take turns (two, for a compositor that holds the one shown): each is drawn
// into only when it is free, and is given then every rectangle of the frame that changed since
// it was last drawn, scaled and letterboxed by the one FrameScaler. Drawing tells which of its
// pixels changed, for the compositor's damage. A buffer new, whose picture was lost, or that
// missed rectangles covering more than the frame is painted whole.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/output/frame_scaler.h"

namespace display {

class CatchUpBuffers {
public:
    // For frames of `frameWidth` x `frameHeight` RGB565 onto `targets`, all of one size and one
    // pixel format of 2 or 4 bytes; they start black.
    CatchUpBuffers(int frameWidth, int frameHeight, std::vector<SDL_Surface*> targets);

    // The frame changed in `changed`, or everywhere when there is no list.
    void Changed(const std::vector<SDL_Rect>* changed);
    // Brings target `index` up to `frame` and gives the rectangles of the target it redrew.
    const std::vector<SDL_Rect>& Draw(std::size_t index, const SDL_Surface& frame);

private:
    struct Target {
        SDL_Surface* surface;
        bool whole = true;
        std::vector<SDL_Rect> missed;  // of the frame
        std::int64_t missedArea = 0;   // their areas' sum
    };

    int frameWidth_;
    int frameHeight_;
    std::vector<Target> targets_;
    FrameScaler scaler_;
    std::vector<SDL_Rect> drawn_;
};

}  // namespace display
