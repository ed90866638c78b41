#include "platform/display/frames/flip_chain.h"

#include <utility>

#include "platform/display/directdraw/directdraw_types.h"
#include "platform/display/output/rgb565_pixels.h"
#include "platform/display/pictures/picture_file.h"

namespace display {
namespace {

SurfacePtr NewFrame(int width, int height) {
    SurfacePtr pixels = CreateScreenSurface(width, height);
    rt::Require(pixels != nullptr, DDERR_OUTOFMEMORY, "DirectDraw7.CreateSurface: no memory for the flip chain");
    return pixels;
}

}  // namespace

FlipChain::FlipChain(std::shared_ptr<Screen> screen) : screen_(std::move(screen)) {
    shown_.pixels = NewFrame(Width(), Height());
    back_.pixels = NewFrame(Width(), Height());
}

void FlipChain::FillWhole(Frame frame, std::uint32_t value) {
    FrameState& state = StateOf(frame);
    state.record.Start(Width(), Height(), value);
    state.pixelsCurrent = false;
}

void FlipChain::Fill(Frame frame, const SDL_Rect& area, std::uint32_t value) {
    DrawOperation fill;
    fill.area = area;
    fill.fillValue = value;
    Draw(StateOf(frame), std::move(fill));
}

void FlipChain::Copy(Frame frame, const SDL_Rect& area, std::shared_ptr<const SDL_Surface> picture, int sourceX,
                     int sourceY) {
    DrawOperation copy;
    copy.area = area;
    copy.source = std::move(picture);
    copy.sourceX = sourceX;
    copy.sourceY = sourceY;
    Draw(StateOf(frame), std::move(copy));
}

void FlipChain::CopyFrame(Frame frame, const SDL_Rect& area, FlipChain& from, Frame sourceFrame, int sourceX,
                          int sourceY) {
    const SDL_Surface& source = from.Pixels(sourceFrame);
    FrameState& state = StateOf(frame);
    BringPixelsUpToDate(state);
    state.record.Clear();
    if (&source != state.pixels.get()) {
        CopyRgb565(source, sourceX, sourceY, *state.pixels, area);
        return;
    }
    // A frame copied on to itself: the part as it was before the copy, by way of a scratch picture.
    const SurfacePtr part = NewFrame(area.w, area.h);
    CopyRgb565(source, sourceX, sourceY, *part, SDL_Rect{0, 0, area.w, area.h});
    CopyRgb565(*part, 0, 0, *state.pixels, area);
}

rt::Status FlipChain::Flip() {
    // With both frames recorded and the shown pixels up to date, only the rectangles where the
    // frames differ are rendered into them; the back buffer then holds the frame shown before, as
    // after a swap, in its record. Otherwise the two frames are swapped whole.
    const bool damageOnly = !shown_.record.Empty() && shown_.pixelsCurrent && !back_.record.Empty();
    if (damageOnly) {
        FindDamage(shown_.record, back_.record, damage_);
        for (const SDL_Rect& damaged : damage_) back_.record.Render(*shown_.pixels, damaged);
        std::swap(shown_.record, back_.record);
        back_.pixelsCurrent = false;
    } else {
        BringPixelsUpToDate(back_);
        std::swap(shown_, back_);
    }
    return screen_->Present(*shown_.pixels, damageOnly ? &damage_ : nullptr);
}

const SDL_Surface& FlipChain::Pixels(Frame frame) {
    FrameState& state = StateOf(frame);
    BringPixelsUpToDate(state);
    return *state.pixels;
}

void FlipChain::BringPixelsUpToDate(FrameState& state) {
    if (state.pixelsCurrent) return;
    state.record.Render(*state.pixels, SDL_Rect{0, 0, Width(), Height()});
    state.pixelsCurrent = true;
}

void FlipChain::Draw(FrameState& state, DrawOperation operation) {
    if (!state.record.Empty() && !state.record.Full()) {
        state.record.Append(std::move(operation));
        state.pixelsCurrent = false;
        return;
    }
    BringPixelsUpToDate(state);
    state.record.Clear();
    RenderOperation(operation, *state.pixels, operation.area);
}

}  // namespace display
