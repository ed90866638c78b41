/*
 * Keeps, for each target buffer, the frame rectangles it has yet to receive, and copies them when
 * that buffer is drawn. Changed adds to the debt of all targets, while Draw settles that of one,
 * so the others still catch up later. Only rectangles are stored, not pixels, so Draw must be
 * given the frame as it stands after the latest Changed.
 */
#include "platform/display/output/catch_up_buffers.h"

namespace display {
namespace {

// A buffer is painted whole once the rectangles it missed cover more than the frame (overlaps
// counted each time): one copy of the frame then costs less. The count is bounded as well.
constexpr std::size_t MostMissed = 4096;

}  // namespace

// `targets` must not be empty: the first one sets the size and pixel format for all.
CatchUpBuffers::CatchUpBuffers(int frameWidth, int frameHeight, std::vector<SDL_Surface*> targets)
    : frameWidth_(frameWidth),
      frameHeight_(frameHeight),
      scaler_(frameWidth, frameHeight, LetterboxRect(frameWidth, frameHeight, targets.front()->w, targets.front()->h),
              *targets.front()->format) {
    for (SDL_Surface* target : targets) targets_.push_back({target, true, {}, 0});
}

void CatchUpBuffers::Changed(const std::vector<SDL_Rect>* changed) {
    for (Target& target : targets_) {
        if (changed == nullptr) target.whole = true;
        // Also keeps a null `changed` from being dereferenced below.
        if (target.whole) continue;
        target.missed.insert(target.missed.end(), changed->begin(), changed->end());
        for (const SDL_Rect& rect : *changed) target.missedArea += std::int64_t{rect.w} * rect.h;
        if (target.missed.size() > MostMissed || target.missedArea > std::int64_t{frameWidth_} * frameHeight_) {
            target.whole = true;
        }
    }
}

// The returned list is reused: the next Draw, for whichever target, overwrites it.
const std::vector<SDL_Rect>& CatchUpBuffers::Draw(std::size_t index, const SDL_Surface& frame) {
    Target& target = targets_.at(index);
    drawn_.clear();
    if (target.whole) {
        // The scaler writes only inside the letterbox, so the bars must be blackened here.
        SDL_FillRect(target.surface, nullptr, SDL_MapRGB(target.surface->format, 0, 0, 0));
        scaler_.Copy(frame, *target.surface, SDL_Rect{0, 0, frameWidth_, frameHeight_});
        drawn_.push_back(SDL_Rect{0, 0, target.surface->w, target.surface->h});
    } else {
        for (const SDL_Rect& part : target.missed) {
            const SDL_Rect landed = scaler_.Copy(frame, *target.surface, part);
            if (landed.w > 0 && landed.h > 0) drawn_.push_back(landed);
        }
    }
    target.whole = false;
    target.missed.clear();
    target.missedArea = 0;
    return drawn_;
}

}  // namespace display
