/*
 * Shows RGB565 frames on a Wayland window by drawing them into one of two shared-memory buffers
 * and committing that to the window's surface. Open binds the compositor's wl_shm; the buffers are
 * made at the first Present and again when the window's size changes. Present waits for the last
 * frame's callback, but no longer than one period, then fits the buffers, records the changes and
 * draws into a buffer the compositor does not hold. Draw marks a buffer busy and asks for a
 * callback; the release and callback events that undo this arrive only while the presenter
 * dispatches its own queue.
 */
#include "platform/display/output/wayland_presenter.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/display/directdraw/directdraw_types.h"
#include "platform/display/pictures/surface_ptr.h"

// Last: it brings Xlib, whose macros (Status) would break the declarations above.
#include <SDL_syswm.h>

namespace display {
namespace {

void OnRelease(void* presenter, wl_buffer* buffer) { static_cast<WaylandPresenter*>(presenter)->Released(buffer); }
constexpr wl_buffer_listener BufferListener{OnRelease};

void OnFrameDone(void* presenter, wl_callback*, std::uint32_t) {
    static_cast<WaylandPresenter*>(presenter)->FrameShown();
}
constexpr wl_callback_listener FrameListener{OnFrameDone};

void OnGlobal(void* presenter, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
    static_cast<WaylandPresenter*>(presenter)->Announced(registry, name, interface);
}
// The slot needs a function even with nothing to do: libwayland aborts when an event arrives for a
// null handler.
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener RegistryListener{OnGlobal, OnGlobalRemove};

}  // namespace

// One wl_shm buffer, XRGB8888.
struct WaylandPresenter::Buffer {
    // The SDL surface only borrows the mapped pixels, so it goes before they are unmapped. The
    // null checks let a half-built buffer be dropped when FitWindow gives up early.
    ~Buffer() {
        if (buffer != nullptr) wl_buffer_destroy(buffer);
        surface.reset();
        if (pixels != nullptr) munmap(pixels, bytes);
    }

    wl_buffer* buffer = nullptr;
    void* pixels = nullptr;
    std::size_t bytes = 0;
    SurfacePtr surface;
    bool busy = false;  // the compositor holds it
};

rt::Result<std::unique_ptr<WaylandPresenter>> WaylandPresenter::Open(SDL_Window* window, int frameWidth,
                                                                     int frameHeight) {
    using Opened = rt::Result<std::unique_ptr<WaylandPresenter>>;
    SDL_SysWMinfo info{};
    // SDL fills in the window information only when the caller has stated its version first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND || info.info.wl.display == nullptr ||
        info.info.wl.surface == nullptr) {
        return Opened::Failure(DDERR_UNSUPPORTEDMODE, "SDL names no Wayland surface for the window");
    }
    std::unique_ptr<WaylandPresenter> presenter(
        new WaylandPresenter(window, info.info.wl.display, info.info.wl.surface, frameWidth, frameHeight));
    if (!presenter->Connect()) {
        return Opened::Failure(DDERR_UNSUPPORTEDMODE, "the Wayland compositor offers no shared-memory buffers");
    }
    return {std::move(presenter), DD_OK, {}};
}

WaylandPresenter::WaylandPresenter(SDL_Window* window, wl_display* display, wl_surface* surface, int frameWidth,
                                   int frameHeight)
    : window_(window), display_(display), frameWidth_(frameWidth), frameHeight_(frameHeight) {
    // The presenter's events go to a queue of its own, which SDL's event pump never dispatches:
    // the presenter waits for them itself, and SDL's handlers never see its objects.
    queue_ = wl_display_create_queue(display_);
    // The wrapper puts objects created through it, such as frame callbacks, on this queue, while
    // SDL's own surface object stays on its own.
    surface_ = static_cast<wl_surface*>(wl_proxy_create_wrapper(surface));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(surface_), queue_);
    damageInBufferPixels_ = wl_surface_get_version(surface_) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION;
}

WaylandPresenter::~WaylandPresenter() {
    // Everything attached to the queue goes before the queue. The surface is only a wrapper here;
    // the real one stays with SDL.
    buffers_.clear();
    if (frameCallback_ != nullptr) wl_callback_destroy(frameCallback_);
    if (shm_ != nullptr) wl_shm_destroy(shm_);
    if (registry_ != nullptr) wl_registry_destroy(registry_);
    wl_proxy_wrapper_destroy(surface_);
    wl_event_queue_destroy(queue_);
}

// Binds the compositor's wl_shm on the presenter's own queue.
bool WaylandPresenter::Connect() {
    // Through the wrapper the registry is on the private queue from its creation, so none of its
    // events can land in another queue.
    auto* display = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display), queue_);
    registry_ = wl_display_get_registry(display);
    wl_proxy_wrapper_destroy(display);
    wl_registry_add_listener(registry_, &RegistryListener, this);
    // The round trip returns after the compositor's announcements were dispatched, so Announced
    // has set shm_ by now if wl_shm exists.
    return wl_display_roundtrip_queue(display_, queue_) >= 0 && shm_ != nullptr;
}

void WaylandPresenter::Announced(wl_registry* registry, std::uint32_t name, const char* interface) {
    if (shm_ == nullptr && std::strcmp(interface, wl_shm_interface.name) == 0) {
        shm_ = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    }
}

void WaylandPresenter::Released(wl_buffer* released) {
    for (const auto& buffer : buffers_) {
        if (buffer->buffer == released) buffer->busy = false;
    }
}

void WaylandPresenter::FrameShown() {
    // A frame callback fires once, but its object remains the client's to destroy; the null lets
    // Draw ask for the next.
    wl_callback_destroy(frameCallback_);
    frameCallback_ = nullptr;
}

bool WaylandPresenter::Present(const SDL_Surface& frame, const std::vector<SDL_Rect>* changed, bool whole,
                               std::chrono::steady_clock::duration period) {
    // The order matters: waiting also takes in buffer releases, and FitWindow creates or replaces
    // catchUp_, which must exist before changes are recorded in it.
    if (!WaitForFrameCallback(period) || !FitWindow()) return false;
    catchUp_->Changed(whole ? nullptr : changed);
    // Both buffers still held (a compositor that keeps the last one until the next is shown, and
    // this one until it repaints): this frame's changes wait for the next present.
    for (std::size_t i = 0; i < buffers_.size(); ++i) {
        if (!buffers_[i]->busy) {
            Draw(i, frame);
            break;
        }
    }
    // EAGAIN means the socket is full; the unsent requests stay queued for a later flush.
    return wl_display_flush(display_) >= 0 || errno == EAGAIN;
}

bool WaylandPresenter::WaitForFrameCallback(std::chrono::steady_clock::duration period) {
    // A compositor may send no callbacks for a hidden window; the deadline keeps Present from
    // hanging there.
    const auto deadline = std::chrono::steady_clock::now() + period;
    while (frameCallback_ != nullptr) {
        if (!Dispatch(deadline)) return false;
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    // Without a deadline this polls once with no wait, so releases are picked up even when no
    // callback was pending.
    return Dispatch(std::nullopt);
}

bool WaylandPresenter::Dispatch(std::optional<std::chrono::steady_clock::time_point> deadline) {
    // libwayland's way for two readers of one connection (SDL's event pump is the other): read
    // only after prepare_read succeeded, with nothing left pending in the queue.
    while (wl_display_prepare_read_queue(display_, queue_) != 0) {
        if (wl_display_dispatch_queue_pending(display_, queue_) < 0) return false;
    }
    // Requests must leave before the wait, or the compositor could not answer them. After the
    // successful prepare_read, each path must read or cancel, or the connection's other reader
    // would block.
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display_);
        return false;
    }
    int timeout = 0;
    if (deadline) {
        // Rounding up turns 0.4 ms into 1, where 0 would make the caller's loop spin. A passed
        // deadline is clamped to 0, since poll waits forever on a negative timeout.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
        timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    pollfd connection{wl_display_get_fd(display_), POLLIN, 0};
    const int ready = poll(&connection, 1, timeout);
    if (ready > 0 && (connection.revents & POLLIN) != 0) {
        if (wl_display_read_events(display_) < 0) return false;
    } else {
        wl_display_cancel_read(display_);
        if (ready < 0 && errno != EINTR) return false;
        if (ready > 0) return false;  // hung up or broken
    }
    return wl_display_dispatch_queue_pending(display_, queue_) >= 0;
}

bool WaylandPresenter::FitWindow() {
    int width = 0, height = 0, logicalWidth = 0, logicalHeight = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    // The ratio of the two sizes is the output's scale: 3840 pixels over 1920 units gives 2. Only
    // whole ratios are passed on.
    SDL_GetWindowSize(window_, &logicalWidth, &logicalHeight);
    if (width <= 0 || height <= 0) return false;
    if (width == width_ && height == height_ && !buffers_.empty()) return true;
    width_ = width;
    height_ = height;
    // A buffer of the output's pixels on a scaled output: the compositor draws it one to one.
    if (logicalWidth > 0 && width % logicalWidth == 0) wl_surface_set_buffer_scale(surface_, width / logicalWidth);
    buffers_.clear();
    const int stride = width * 4;
    for (int i = 0; i < 2; ++i) {
        auto buffer = std::make_unique<Buffer>();
        buffer->bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
        const int file = memfd_create("snowman-frame", MFD_CLOEXEC);
        if (file < 0) return false;
        // A new memfd is empty; it needs its full size before it is mapped and made into a pool.
        if (ftruncate(file, static_cast<off_t>(buffer->bytes)) != 0) {
            close(file);
            return false;
        }
        void* pixels = mmap(nullptr, buffer->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        if (pixels == MAP_FAILED) {
            close(file);
            return false;
        }
        // Stored only after the check: MAP_FAILED is not null, and the destructor would try to
        // unmap it.
        buffer->pixels = pixels;
        wl_shm_pool* pool = wl_shm_create_pool(shm_, file, static_cast<std::int32_t>(buffer->bytes));
        buffer->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
        // The buffer keeps the pool's memory alive, and the mapping outlasts the descriptor, so
        // both can go at once.
        wl_shm_pool_destroy(pool);
        close(file);
        wl_buffer_add_listener(buffer->buffer, &BufferListener, this);
        buffer->surface.reset(
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, stride, SDL_PIXELFORMAT_RGB888));
        if (buffer->surface == nullptr) return false;
        buffers_.push_back(std::move(buffer));
    }
    // This holds plain pointers to the buffers' surfaces, so it must be rebuilt whenever they are.
    catchUp_.emplace(frameWidth_, frameHeight_,
                     std::vector<SDL_Surface*>{buffers_[0]->surface.get(), buffers_[1]->surface.get()});
    return true;
}

void WaylandPresenter::Draw(std::size_t index, const SDL_Surface& frame) {
    Buffer& buffer = *buffers_[index];
    const auto damage = [&](const SDL_Rect& rect) {
        if (damageInBufferPixels_) {
            wl_surface_damage_buffer(surface_, rect.x, rect.y, rect.w, rect.h);
        } else {
            // Surface coordinates: the rectangle widened to whole units of the buffer's scale.
            int logicalWidth = 0;
            SDL_GetWindowSize(window_, &logicalWidth, nullptr);
            const int scale = logicalWidth > 0 ? std::max(width_ / logicalWidth, 1) : 1;
            // Start rounds down and end rounds up: at scale 2, x 5 and width 4 give start 2 and
            // width 3, which covers pixels 4 to 9.
            wl_surface_damage(surface_, rect.x / scale, rect.y / scale,
                              (rect.x + rect.w + scale - 1) / scale - rect.x / scale,
                              (rect.y + rect.h + scale - 1) / scale - rect.y / scale);
        }
    };
    for (const SDL_Rect& drawn : catchUp_->Draw(index, frame)) damage(drawn);
    // Set until the release event, so that later frames are not drawn into pixels the compositor
    // may be reading.
    buffer.busy = true;
    wl_surface_attach(surface_, buffer.buffer, 0, 0);
    // After a timed-out wait the old callback is still pending; asking again would overwrite its
    // pointer.
    if (frameCallback_ == nullptr) {
        frameCallback_ = wl_surface_frame(surface_);
        wl_callback_add_listener(frameCallback_, &FrameListener, this);
    }
    // Damage, buffer and callback request take effect together at the commit, so all must come
    // before it.
    wl_surface_commit(surface_);
}

}  // namespace display
