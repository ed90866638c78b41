/*
 * Keeps a frame as the ordered list of fills and copies that drew it, replays the list into a
 * surface within a clip, and compares two lists to find the areas to replay. Start puts a fill of
 * the whole frame first, so a replay does not depend on what the target held. Order matters, since
 * later operations paint over earlier ones.
 */
#include "platform/display/frame_record.h"

#include <algorithm>
#include <utility>

namespace display {
namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

// Copies are compared by sourceStamp, not by surface or pixels; the null test keeps a fill from
// matching a copy.
bool DrawOperation::SameAs(const DrawOperation& other) const {
    return SameRect(area, other.area) && sourceStamp == other.sourceStamp && sourceX == other.sourceX &&
           sourceY == other.sourceY && fillValue == other.fillValue && (source == nullptr) == (other.source == nullptr);
}

void FrameRecord::Start(int width, int height, std::uint32_t fillValue) {
    operations_.clear();
    DrawOperation fill;
    fill.area = SDL_Rect{0, 0, width, height};
    fill.fillValue = fillValue;
    operations_.push_back(std::move(fill));
}

void FrameRecord::Append(DrawOperation operation) { operations_.push_back(std::move(operation)); }

void RenderOperation(const DrawOperation& operation, SDL_Surface& target, const SDL_Rect& clip) {
    SDL_Rect part;
    if (!SDL_IntersectRect(&operation.area, &clip, &part)) return;
    if (!operation.source) {
        SDL_FillRect(&target, &part, operation.fillValue);
        return;
    }
    // The source moves by as much as the clip cut off: an area at x 10 clipped to start at 14 with
    // sourceX 3 reads from 7.
    SDL_Rect from{operation.sourceX + part.x - operation.area.x, operation.sourceY + part.y - operation.area.y, part.w,
                  part.h};
    // SDL caches its blit mapping in the source; the pixels stay as they are.
    SDL_BlitSurface(const_cast<SDL_Surface*>(operation.source.get()), &from, &target, &part);
}

void FrameRecord::Render(SDL_Surface& target, const SDL_Rect& clip) const {
    for (const DrawOperation& operation : operations_) RenderOperation(operation, target, clip);
}

void FindDamage(const FrameRecord& shown, const FrameRecord& next, std::vector<SDL_Rect>& bands) {
    bands.clear();
    const auto& before = shown.Operations();
    const auto& after = next.Operations();
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        // Operations are paired by position, so one inserted early can mark those after it as
        // changed too. Both areas are needed: the old one to uncover what lay beneath, the new one
        // to draw.
        const bool paired = i < before.size() && i < after.size();
        if (paired && before[i].SameAs(after[i])) continue;
        if (i < before.size()) bands.push_back(before[i].area);
        if (i < after.size()) bands.push_back(after[i].area);
    }
    // Merged in place, top to bottom: an area that shares rows with the band so far widens it.
    std::sort(bands.begin(), bands.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.y < b.y; });
    std::size_t merged = 0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const SDL_Rect area = bands[i];
        // Sorted by top edge, an area can share rows only with the last band. One starting at row
        // 5 stays apart from a band of rows 0 to 4.
        if (merged > 0 && area.y < bands[merged - 1].y + bands[merged - 1].h) {
            SDL_UnionRect(&bands[merged - 1], &area, &bands[merged - 1]);
        } else {
            bands[merged++] = area;
        }
    }
    bands.resize(merged);
}

}  // namespace display
