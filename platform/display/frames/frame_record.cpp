/*
 * Keeps a frame as an ordered list of fills and copies, draws any part of it again, and works out
 * where two frames can differ. Start puts a fill of the whole surface at the front and Append adds
 * to the end; Render replays the list in that order, so later operations cover earlier ones.
 * FindDamage compares two lists and reads no pixels, so its result depends on SameAs noticing
 * every difference that could change one.
 */
#include "platform/display/frames/frame_record.h"

#include <algorithm>
#include <utility>

#include "platform/display/output/rgb565_pixels.h"

namespace display {
namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Rectangles closer than this across and down are sent as one.
constexpr int MergeDistance = 8;

// True when the gap is under 8 both across and down; overlapping counts as well. After a rectangle
// at x 10 and 7 wide, one at x 24 is near (gap 7) and one at 25 is not.
bool Near(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w + MergeDistance && b.x < a.x + a.w + MergeDistance && a.y < b.y + b.h + MergeDistance &&
           b.y < a.y + a.h + MergeDistance;
}

}  // namespace

// Pictures are compared by pointer, which is enough because a source never changes. Two separate
// surfaces with equal pixels count as different, which costs only extra damage.
bool DrawOperation::SameAs(const DrawOperation& other) const {
    return SameRect(area, other.area) && source == other.source && sourceX == other.sourceX &&
           sourceY == other.sourceY && fillValue == other.fillValue;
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
    const SDL_Rect& area = operation.area;
    const int left = std::max(area.x, clip.x), right = std::min(area.x + area.w, clip.x + clip.w);
    const int top = std::max(area.y, clip.y), bottom = std::min(area.y + area.h, clip.y + clip.h);
    if (right <= left || bottom <= top) return;
    const SDL_Rect part{left, top, right - left, bottom - top};
    if (operation.source) {
        // The source moves on by as much as the clip cuts off: with the area at x 100, the clip at
        // 110 and sourceX 5, reading starts at 15.
        CopyRgb565(*operation.source, operation.sourceX + left - area.x, operation.sourceY + top - area.y, target,
                   part);
    } else {
        FillRgb565(target, part, static_cast<std::uint16_t>(operation.fillValue));
    }
}

void FrameRecord::Render(SDL_Surface& target, const SDL_Rect& clip) const {
    for (const DrawOperation& operation : operations_) RenderOperation(operation, target, clip);
}

void FindDamage(const FrameRecord& shown, const FrameRecord& next, std::vector<SDL_Rect>& damage) {
    damage.clear();
    const auto& before = shown.Operations();
    const auto& after = next.Operations();
    // Pairing is by position, so an operation put in early shifts all later pairs and can damage
    // much of the frame. A pixel outside every collected area was made by the same operations in
    // both lists.
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        const bool paired = i < before.size() && i < after.size();
        if (paired && before[i].SameAs(after[i])) continue;
        if (i < before.size()) damage.push_back(before[i].area);
        if (i < after.size()) damage.push_back(after[i].area);
    }
    // Areas near each other merge into one rectangle around both, until no two are near: a few
    // rectangles around the groups of changes, with little unchanged area in them.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < damage.size(); ++i) {
            for (std::size_t j = i + 1; j < damage.size();) {
                if (!Near(damage[i], damage[j])) {
                    ++j;
                    continue;
                }
                SDL_UnionRect(&damage[i], &damage[j], &damage[i]);
                // The last rectangle fills the gap, and j stays put so that it is tested too. The
                // grown rectangle may now reach ones already passed over, hence another round
                // after any merge.
                damage[j] = damage.back();
                damage.pop_back();
                merged = true;
            }
        }
    }
    std::sort(damage.begin(), damage.end(),
              [](const SDL_Rect& a, const SDL_Rect& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
}

}  // namespace display
