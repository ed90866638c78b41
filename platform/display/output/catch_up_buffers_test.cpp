#include "platform/display/output/catch_up_buffers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/display/pictures/surface_ptr.h"

namespace {

using display::SurfacePtr;

SurfacePtr Make(int width, int height, Uint32 format) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, format));
    SDL_FillRect(surface.get(), nullptr, 0);
    return surface;
}

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    for (int y = 0; y < a.h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch,
                        static_cast<const Uint8*>(b.pixels) + y * b.pitch,
                        static_cast<std::size_t>(a.w * a.format->BytesPerPixel)) != 0) {
            return false;
        }
    }
    return true;
}

// Random frames (sprites that move, fills anywhere, now and then a change of everything) shown
// through two buffers that are free in a random order, as a compositor releases them: every
// buffer drawn must equal the whole frame scaled afresh onto black, in every pixel, on a screen
// larger (letterboxed), smaller and of the frame's own size, in 4- and 2-byte pixels. And what a
// compositor shows, which takes from each buffer only its damage, must equal that frame too.
TEST(CatchUpBuffers, EachBufferDrawnEqualsTheWholeFrameScaledAfresh) {
    constexpr int FrameWidth = 64, FrameHeight = 48;
    const struct {
        int w, h;
        Uint32 format;
    } screens[] = {{100, 70, SDL_PIXELFORMAT_RGB888},
                   {40, 27, SDL_PIXELFORMAT_RGB888},
                   {64, 48, SDL_PIXELFORMAT_RGB565},
                   {150, 48, SDL_PIXELFORMAT_RGB888}};
    for (const auto& screen : screens) {
        SurfacePtr frame = Make(FrameWidth, FrameHeight, SDL_PIXELFORMAT_RGB565);
        SurfacePtr buffers[] = {Make(screen.w, screen.h, screen.format), Make(screen.w, screen.h, screen.format)};
        // What a new buffer holds before anything is drawn: whatever the memory held.
        SDL_FillRect(buffers[1].get(), nullptr, 0x5A5A5A);
        display::CatchUpBuffers shown(FrameWidth, FrameHeight, {buffers[0].get(), buffers[1].get()});
        SurfacePtr model = Make(screen.w, screen.h, screen.format);
        SurfacePtr composited = Make(screen.w, screen.h, screen.format);
        SDL_FillRect(composited.get(), nullptr, 0x3C3C3C);
        for (const SurfacePtr& buffer : buffers) SDL_SetSurfaceBlendMode(buffer.get(), SDL_BLENDMODE_NONE);
        const display::FrameScaler scaler(FrameWidth, FrameHeight,
                                          display::LetterboxRect(FrameWidth, FrameHeight, screen.w, screen.h),
                                          *model->format);
        std::mt19937 random(20270104);
        auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        for (int step = 0; step < 300; ++step) {
            std::vector<SDL_Rect> changed;
            for (int fills = number(0, 6); fills > 0; --fills) {
                SDL_Rect area{number(-4, FrameWidth), number(-4, FrameHeight), number(1, 9), number(1, 9)};
                SDL_FillRect(frame.get(), &area, static_cast<Uint32>(number(0, 0xFFFF)));
                SDL_Rect inside{};
                const SDL_Rect all{0, 0, FrameWidth, FrameHeight};
                if (SDL_IntersectRect(&area, &all, &inside)) changed.push_back(inside);
            }
            const bool everything = number(0, 40) == 0;
            shown.Changed(everything ? nullptr : &changed);
            // A compositor may keep both buffers a while: some frames are drawn into neither.
            if (number(0, 5) == 0) continue;
            const auto index = static_cast<std::size_t>(number(0, 1));
            const std::vector<SDL_Rect> drawn = shown.Draw(index, *frame);
            SDL_FillRect(model.get(), nullptr, 0);
            scaler.Copy(*frame, *model, SDL_Rect{0, 0, FrameWidth, FrameHeight});
            ASSERT_TRUE(SamePixels(*buffers[index], *model)) << screen.w << "x" << screen.h << ", step " << step;
            for (SDL_Rect rect : drawn) {
                ASSERT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= screen.w && rect.y + rect.h <= screen.h);
                SDL_Rect to = rect;
                SDL_BlitSurface(buffers[index].get(), &rect, composited.get(), &to);
            }
            ASSERT_TRUE(SamePixels(*composited, *model))
                << "shown by damage, " << screen.w << "x" << screen.h << ", step " << step;
        }
    }
}

}  // namespace
