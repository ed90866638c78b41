#pragma once
// The window's picture on a native Wayland window. SDL keeps the window (the xdg toplevel, full
// screen, the keyboard, the close request); this presenter gives the window's surface its
// pixels, which SDL's stand-in for a window surface would draw whole with OpenGL every frame.
// Frames are scaled by the FrameScaler, letterboxed, into one of two shared-memory buffers of the
// window's size in pixels (the output's, in full screen). A buffer is drawn into only once the
// compositor has released it; it is given the rectangles of the frame that changed since it was
// last shown, and the compositor is told which of its pixels changed (damage). Frames are paced
// by the compositor's frame callbacks: a present waits for the callback of the one before it, but
// never longer than one refresh period, so that a hidden window, whose callbacks stop, still
// presents about once a period and the program goes on.

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/output/catch_up_buffers.h"
#include "platform/runtime/result.h"

struct wl_buffer;
struct wl_callback;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct wl_surface;

namespace display {

class WaylandPresenter {
public:
    // For SDL's native Wayland window `window` and frames of `frameWidth` x `frameHeight` RGB565.
    static rt::Result<std::unique_ptr<WaylandPresenter>> Open(SDL_Window* window, int frameWidth, int frameHeight);
    ~WaylandPresenter();
    WaylandPresenter(const WaylandPresenter&) = delete;
    WaylandPresenter& operator=(const WaylandPresenter&) = delete;

    // Shows `frame`: the rectangles `changed` of it, or all of it when there is no list or `whole`
    // (the compositor lost the window's picture). False once the connection to the compositor is
    // broken or there is no memory for the buffers.
    bool Present(const SDL_Surface& frame, const std::vector<SDL_Rect>* changed, bool whole,
                 std::chrono::steady_clock::duration period);

    // What the compositor's events tell; called from libwayland's listeners.
    void Released(wl_buffer* buffer);
    void FrameShown();
    void Announced(wl_registry* registry, std::uint32_t name, const char* interface);

private:
    struct Buffer;

    WaylandPresenter(SDL_Window* window, wl_display* display, wl_surface* surface, int frameWidth, int frameHeight);
    bool Connect();
    // Waits for the last frame's callback, at most `period`; false when the connection broke.
    bool WaitForFrameCallback(std::chrono::steady_clock::duration period);
    // Dispatches the presenter's events, waiting for them until `deadline` when asked.
    bool Dispatch(std::optional<std::chrono::steady_clock::time_point> deadline);
    // Buffers of the window's pixel size, made anew when it changed; false without memory.
    bool FitWindow();
    // Brings buffer `index` up to `frame` and commits it with its damage.
    void Draw(std::size_t index, const SDL_Surface& frame);

    SDL_Window* window_;
    wl_display* display_;
    wl_event_queue* queue_ = nullptr;
    wl_surface* surface_ = nullptr;  // SDL's surface, through a wrapper whose events come to queue_
    wl_registry* registry_ = nullptr;
    wl_shm* shm_ = nullptr;
    wl_callback* frameCallback_ = nullptr;
    bool damageInBufferPixels_ = false;  // wl_surface 4 and later
    int frameWidth_;
    int frameHeight_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::unique_ptr<Buffer>> buffers_;
    std::optional<CatchUpBuffers> catchUp_;  // over the buffers' surfaces
};

}  // namespace display
