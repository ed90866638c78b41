#pragma once
// The screen's flip chain: the shown frame and the back buffer, two RGB565 pictures of the
// screen's size, and the present that shows the back buffer.
//
// A frame filled whole keeps the record of the fills and copies that drew it since and renders
// its pixels only when they are asked for. At a flip between two recorded frames, only the
// rectangles where the records differ are rendered and sent. A frame the record cannot describe
// (not filled whole first, too many operations, a copy from a frame, whose pixels change) is
// drawn on directly, and its flip sends it whole.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/frames/frame_record.h"
#include "platform/display/output/screen.h"
#include "platform/display/pictures/surface_ptr.h"
#include "platform/runtime/status.h"

namespace display {

class FlipChain {
public:
    enum class Frame { Shown, Back };

    // Raises DDERR_OUTOFMEMORY when the frames cannot be made.
    explicit FlipChain(std::shared_ptr<Screen> screen);

    int Width() const { return screen_->Width(); }
    int Height() const { return screen_->Height(); }

    // `area` lies inside the frame and is not empty.
    void FillWhole(Frame frame, std::uint32_t value);
    void Fill(Frame frame, const SDL_Rect& area, std::uint32_t value);
    // Copies the part of `picture` from (sourceX, sourceY) on to `area` of the frame.
    void Copy(Frame frame, const SDL_Rect& area, std::shared_ptr<const SDL_Surface> picture, int sourceX, int sourceY);
    // The same from the pixels of a frame of a chain (this one or another) as they are now.
    void CopyFrame(Frame frame, const SDL_Rect& area, FlipChain& from, Frame sourceFrame, int sourceX, int sourceY);

    // Shows the back buffer; afterwards the back buffer holds the frame shown before. Presents
    // always wait for the display: the frame loop relies on that for its pace.
    rt::Status Flip();
    // Whether another program destroyed the screen's window, after which every flip fails.
    bool WindowDestroyed() const { return screen_->WindowDestroyed(); }

    // The frame's pixels, rendered up to date.
    const SDL_Surface& Pixels(Frame frame);

private:
    struct FrameState {
        SurfacePtr pixels;
        FrameRecord record;         // empty: the pixels alone hold the picture
        bool pixelsCurrent = true;  // the pixels show the picture
    };

    FrameState& StateOf(Frame frame) { return frame == Frame::Shown ? shown_ : back_; }
    void BringPixelsUpToDate(FrameState& state);
    // Adds an operation to the record, or carries it out on the pixels when there is no record.
    void Draw(FrameState& state, DrawOperation operation);

    std::shared_ptr<Screen> screen_;
    FrameState shown_;
    FrameState back_;
    std::vector<SDL_Rect> damage_;  // a flip's damaged rectangles
};

}  // namespace display
