#pragma once
// A frame's picture as the list of the fills and opaque copies that made it, as compositors
// keep it: the list starts with a fill of the whole frame, so it says every pixel. Two frames'
// lists tell where their pictures can differ without looking at a pixel, and a list renders any
// part of its picture on its own.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace display {

// A fill or an opaque copy, clipped to the surface it lands on.
struct DrawOperation {
    SDL_Rect area{};                            // where it lands; never empty
    std::shared_ptr<const SDL_Surface> source;  // a copy's picture, which never changes; empty for a fill
    int sourceX = 0;                            // the source pixel that lands at the area's top-left corner
    int sourceY = 0;
    std::uint32_t fillValue = 0;

    // Whether the two put the same pixels in the same places.
    bool SameAs(const DrawOperation& other) const;
};

// Carries out `operation` on `target`, only inside `clip`.
void RenderOperation(const DrawOperation& operation, SDL_Surface& target, const SDL_Rect& clip);

class FrameRecord {
public:
    // Past this many operations since the last whole fill, the record is given up (the surface
    // is drawn on without ever being cleared, so no two frames' lists would compare).
    static constexpr std::size_t MostOperations = 4096;

    bool Empty() const { return operations_.empty(); }
    bool Full() const { return operations_.size() >= MostOperations; }
    const std::vector<DrawOperation>& Operations() const { return operations_; }

    // A fill of the whole `width` x `height` surface: the record begins anew.
    void Start(int width, int height, std::uint32_t fillValue);
    // Appends an operation; only after Start.
    void Append(DrawOperation operation);
    void Clear() { operations_.clear(); }

    // Renders the picture into `target` (an RGB565 surface of the recorded size), only inside `clip`.
    void Render(SDL_Surface& target, const SDL_Rect& clip) const;

private:
    std::vector<DrawOperation> operations_;
};

// Where the pictures of two records of one surface can differ, as a few rectangles, top to
// bottom: operations are paired in order, and each pair that differs (or is unpaired) damages
// the areas of both. Damaged areas less than 8 pixels apart make one rectangle around both, so
// that a group of changes is sent as one update.
void FindDamage(const FrameRecord& shown, const FrameRecord& next, std::vector<SDL_Rect>& damage);

}  // namespace display
