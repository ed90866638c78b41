// The floor of a snowfall on Wayland without a GPU: the least a program can do that shows what
// snowman shows. A full-screen xdg toplevel that, at each frame callback, moves 80 sprites of 7x7
// pixels over a 640x480 RGB565 frame and scales only the rectangles that changed, with the
// display layer's FrameScaler, into one of two shared-memory buffers of the window's size. A
// buffer is drawn into only once the compositor has released it, and keeps the rectangles it has
// not received yet (the other buffer's frames); what it is given goes with its damage.
// It runs until it is ended (SIGTERM) or the compositor goes.
//
//   snowman_wayland_floor_reference

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include <xdg-shell-client-protocol.h>
#include "platform/display/output/frame_scaler.h"

namespace {

constexpr int FrameWidth = 640;
constexpr int FrameHeight = 480;
constexpr int SpriteCount = 80;
constexpr int SpriteSize = 7;
// Beyond this many rectangles a buffer that missed them is given the whole frame.
constexpr std::size_t MostMissed = 512;

struct Sprite {
    double x;
    double y;
    double speed;
    double phase;
};

// One wl_shm buffer of the window's size, XRGB8888.
struct Buffer {
    wl_buffer* buffer = nullptr;
    void* pixels = nullptr;
    std::size_t bytes = 0;
    SDL_Surface* surface = nullptr;
    bool busy = false;             // the compositor holds it
    bool whole = true;             // it must be painted whole (new, or too far behind)
    std::vector<SDL_Rect> missed;  // rectangles of the frame it has not received
};

struct Client {
    wl_display* display = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* shell = nullptr;
    wl_surface* surface = nullptr;
    xdg_surface* shellSurface = nullptr;
    xdg_toplevel* toplevel = nullptr;
    wl_callback* frameCallback = nullptr;
    int configuredWidth = 0;
    int configuredHeight = 0;
    bool configured = false;
    bool closed = false;
    int width = 0;
    int height = 0;
    std::array<Buffer, 2> buffers;
    SDL_Surface* frame = nullptr;
    std::vector<Sprite> sprites;
    std::vector<SDL_Rect> changed;
    std::optional<display::FrameScaler> scaler;
    std::mt19937 random{20240601};
    long tick = 0;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
    auto& client = *static_cast<Client*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && version >= 4) {
        client.compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        client.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
        client.shell = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener RegistryListener{OnGlobal, OnGlobalRemove};

void OnPing(void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }
constexpr xdg_wm_base_listener ShellListener{OnPing};

void OnSurfaceConfigure(void* data, xdg_surface* shellSurface, std::uint32_t serial) {
    auto& client = *static_cast<Client*>(data);
    xdg_surface_ack_configure(shellSurface, serial);
    client.configured = true;
}
constexpr xdg_surface_listener SurfaceListener{OnSurfaceConfigure};

void OnToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*) {
    auto& client = *static_cast<Client*>(data);
    client.configuredWidth = width;
    client.configuredHeight = height;
}
void OnClose(void* data, xdg_toplevel*) { static_cast<Client*>(data)->closed = true; }
constexpr xdg_toplevel_listener ToplevelListener{OnToplevelConfigure, OnClose, nullptr, nullptr};

void OnRelease(void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }
constexpr wl_buffer_listener BufferListener{OnRelease};

void Release(Buffer& buffer) {
    if (buffer.surface != nullptr) SDL_FreeSurface(buffer.surface);
    if (buffer.buffer != nullptr) wl_buffer_destroy(buffer.buffer);
    if (buffer.pixels != nullptr) munmap(buffer.pixels, buffer.bytes);
    buffer = Buffer{};
}

bool MakeBuffer(Client& client, Buffer& buffer) {
    const int stride = client.width * 4;
    buffer.bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(client.height);
    const int file = memfd_create("snowman-floor", MFD_CLOEXEC);
    if (file < 0 || ftruncate(file, static_cast<off_t>(buffer.bytes)) != 0) return false;
    buffer.pixels = mmap(nullptr, buffer.bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (buffer.pixels == MAP_FAILED) {
        buffer.pixels = nullptr;
        close(file);
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(client.shm, file, static_cast<std::int32_t>(buffer.bytes));
    buffer.buffer = wl_shm_pool_create_buffer(pool, 0, client.width, client.height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(file);
    wl_buffer_add_listener(buffer.buffer, &BufferListener, &buffer);
    buffer.surface = SDL_CreateRGBSurfaceWithFormatFrom(buffer.pixels, client.width, client.height, 32, stride,
                                                        SDL_PIXELFORMAT_RGB888);
    buffer.whole = true;
    return buffer.surface != nullptr;
}

// Buffers of the window's size, made anew when the compositor gives the window another size.
bool FitBuffers(Client& client) {
    const int width = client.configuredWidth > 0 ? client.configuredWidth : FrameWidth;
    const int height = client.configuredHeight > 0 ? client.configuredHeight : FrameHeight;
    if (width == client.width && height == client.height) return true;
    client.width = width;
    client.height = height;
    for (Buffer& buffer : client.buffers) {
        Release(buffer);
        if (!MakeBuffer(client, buffer)) return false;
    }
    const SDL_Rect placement = display::LetterboxRect(FrameWidth, FrameHeight, width, height);
    client.scaler.emplace(FrameWidth, FrameHeight, placement, *client.buffers[0].surface->format);
    return true;
}

SDL_Rect SpriteRect(const Sprite& sprite) {
    return {static_cast<int>(sprite.x), static_cast<int>(sprite.y), SpriteSize, SpriteSize};
}

// Moves every sprite down with a sideways sway and redraws the frame where they were and are.
void MoveSprites(Client& client) {
    const Uint32 black = SDL_MapRGB(client.frame->format, 0, 0, 0);
    const Uint32 white = SDL_MapRGB(client.frame->format, 255, 255, 255);
    client.changed.clear();
    ++client.tick;
    for (Sprite& sprite : client.sprites) {
        SDL_Rect before = SpriteRect(sprite);
        SDL_FillRect(client.frame, &before, black);
        sprite.y += sprite.speed;
        sprite.x += std::sin(sprite.phase + static_cast<double>(client.tick) / 30.0) * 0.5;
        if (sprite.y > FrameHeight - SpriteSize) sprite.y = 0;
        sprite.x = std::clamp(sprite.x, 0.0, static_cast<double>(FrameWidth - SpriteSize));
        const SDL_Rect after = SpriteRect(sprite);
        SDL_Rect both{};
        SDL_UnionRect(&before, &after, &both);
        client.changed.push_back(both);
    }
    for (const Sprite& sprite : client.sprites) {
        const SDL_Rect at = SpriteRect(sprite);
        SDL_FillRect(client.frame, &at, white);
    }
    for (Buffer& buffer : client.buffers) {
        if (buffer.whole) continue;
        buffer.missed.insert(buffer.missed.end(), client.changed.begin(), client.changed.end());
        if (buffer.missed.size() > MostMissed) buffer.whole = true;
    }
}

void Draw(Client& client);

void OnFrameDone(void* data, wl_callback* callback, std::uint32_t) {
    auto& client = *static_cast<Client*>(data);
    wl_callback_destroy(callback);
    client.frameCallback = nullptr;
    MoveSprites(client);
    Draw(client);
}
constexpr wl_callback_listener FrameListener{OnFrameDone};

// Gives a released buffer what it missed and commits it, with a frame callback for the next.
void Draw(Client& client) {
    Buffer* free = nullptr;
    for (Buffer& buffer : client.buffers) {
        if (!buffer.busy) free = &buffer;
    }
    if (free == nullptr) return;  // drawn again at the next release's roundtrip
    Buffer& buffer = *free;
    if (buffer.whole) {
        SDL_FillRect(buffer.surface, nullptr, SDL_MapRGB(buffer.surface->format, 0, 0, 0));
        client.scaler->Copy(*client.frame, *buffer.surface, SDL_Rect{0, 0, FrameWidth, FrameHeight});
        wl_surface_damage_buffer(client.surface, 0, 0, client.width, client.height);
    } else {
        for (const SDL_Rect& part : buffer.missed) {
            const SDL_Rect landed = client.scaler->Copy(*client.frame, *buffer.surface, part);
            if (landed.w > 0 && landed.h > 0)
                wl_surface_damage_buffer(client.surface, landed.x, landed.y, landed.w, landed.h);
        }
    }
    buffer.whole = false;
    buffer.missed.clear();
    buffer.busy = true;
    wl_surface_attach(client.surface, buffer.buffer, 0, 0);
    client.frameCallback = wl_surface_frame(client.surface);
    wl_callback_add_listener(client.frameCallback, &FrameListener, &client);
    wl_surface_commit(client.surface);
}

}  // namespace

int main() {
    Client client;
    client.display = wl_display_connect(nullptr);
    if (client.display == nullptr) {
        std::fprintf(stderr, "no Wayland compositor: is WAYLAND_DISPLAY set?\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(client.display);
    wl_registry_add_listener(registry, &RegistryListener, &client);
    wl_display_roundtrip(client.display);
    if (client.compositor == nullptr || client.shm == nullptr || client.shell == nullptr) {
        std::fprintf(stderr, "the compositor lacks wl_compositor 4, wl_shm or xdg_wm_base\n");
        return 1;
    }
    xdg_wm_base_add_listener(client.shell, &ShellListener, nullptr);
    client.surface = wl_compositor_create_surface(client.compositor);
    client.shellSurface = xdg_wm_base_get_xdg_surface(client.shell, client.surface);
    xdg_surface_add_listener(client.shellSurface, &SurfaceListener, &client);
    client.toplevel = xdg_surface_get_toplevel(client.shellSurface);
    xdg_toplevel_add_listener(client.toplevel, &ToplevelListener, &client);
    xdg_toplevel_set_title(client.toplevel, "snowman floor");
    xdg_toplevel_set_app_id(client.toplevel, "snowman_wayland_floor_reference");
    xdg_toplevel_set_fullscreen(client.toplevel, nullptr);
    wl_surface_commit(client.surface);
    while (!client.configured && wl_display_dispatch(client.display) >= 0) {
    }

    client.frame = SDL_CreateRGBSurfaceWithFormat(0, FrameWidth, FrameHeight, 16, SDL_PIXELFORMAT_RGB565);
    if (client.frame == nullptr) return 1;
    SDL_FillRect(client.frame, nullptr, 0);
    std::uniform_real_distribution<double> across(0, FrameWidth - SpriteSize), down(0, FrameHeight - SpriteSize),
        speed(0.5, 1.5), phase(0, 6.28);
    for (int i = 0; i < SpriteCount; ++i) {
        client.sprites.push_back(
            {across(client.random), down(client.random), speed(client.random), phase(client.random)});
    }

    while (!client.closed) {
        if (client.configured) {
            client.configured = false;
            if (!FitBuffers(client)) {
                std::fprintf(stderr, "no memory for the window's buffers\n");
                return 1;
            }
        }
        // The first frame, and any frame the buffers held back: drawn as soon as one is free.
        if (client.frameCallback == nullptr) Draw(client);
        if (wl_display_dispatch(client.display) < 0) {
            std::fprintf(stderr, "the compositor is gone\n");
            return 1;
        }
    }
    for (Buffer& buffer : client.buffers) Release(buffer);
    SDL_FreeSurface(client.frame);
    wl_display_disconnect(client.display);
    return 0;
}
