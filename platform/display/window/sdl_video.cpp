#include "platform/display/window/sdl_video.h"

#include <SDL.h>
#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/display/error_box/error_box.h"
#include "platform/runtime/desktop_session.h"
#include "platform/runtime/display_connection_bound.h"
#include "platform/runtime/end_signals.h"
#include "platform/runtime/program.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/status.h"
#include "platform/x11/window_errors.h"
#include "platform/x11/xlib_error_handlers.h"

// Last: it brings Xlib, whose macros (Status) would break the declarations above.
#include <SDL_syswm.h>

namespace display {
namespace {

bool HasRenderNode() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

// Hints for any driver, set before SDL starts.
void SetHints() {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // The system's key combinations must keep working while the program holds the screen.
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Closing the window is the window's own Unload event, not a request to quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // SDL's own handlers only queue a quit event, which nobody reads while the program waits on
    // the X server: the program handles them itself (platform/runtime/end_signals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

// Hints that depend on the driver SDL chose; SDL reads them when a window's surface is made.
void SetDriverHints(const std::string& driver) {
    // SDL's stand-in for a window surface is a texture drawn by a renderer, uploaded whole and
    // drawn whole every frame. On X11 without a GPU, where OpenGL is a software rasterizer, that
    // costs several times SDL's own (MIT-SHM) window surface, and probing for it loads the whole
    // rasterizer. Wayland has no window surface of its own: there the screen sends shared-memory
    // buffers of its own, with only what changed. With a GPU on X11, SDL picks its path.
    if (driver != "x11" || !HasRenderNode()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

void EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return;
    SetHints();
    rt::TakeOverEndSignals();
    // Before SDL connects, so that SDL's own protocol error handler passes on to ours.
    x11::OwnErrorHandlers();
    // A session without a display is said in the words every program uses, before SDL's own.
    if (const char* driver = SDL_getenv("SDL_VIDEODRIVER"); driver == nullptr || *driver == '\0') {
        if (const std::string reason = rt::NoDisplayReasonOfThisProcess(); !reason.empty()) rt::EndOnFatalError(reason);
    }
    const bool opened = [] {
        const rt::DisplayConnectionBound bound;
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }();
    rt::Require(opened, rt::ErrCannotCreateObject,
                "Can't create object: no display could be opened (" + SdlError("a connection to a display") + ")");
    // Without a display SDL falls back to drawing into memory, where nobody would see the
    // program or be able to end it; only a test asks for that by name.
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool unseen = (driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested);
    if (unseen) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    rt::Require(!unseen, rt::ErrCannotCreateObject,
                "Can't create object: no display could be opened (no X server or Wayland compositor; is DISPLAY set?)");
    SetDriverHints(driver);
    rt::AddEndHook([] {
        if (!x11::WindowErrorWatch::AnyLost()) SDL_Quit();
    });
    rt::SetErrorBox(ShowErrorBox);
}

bool OnWayland() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string(driver) == "wayland";
}

std::optional<std::string> WaylandConnectionLoss(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND ||
        info.info.wl.display == nullptr) {
        return std::nullopt;
    }
    int error = wl_display_get_error(info.info.wl.display);
    // A write that met the compositor's hang-up (EPIPE) leaves libwayland's error unset until a
    // read meets the end of the stream; the socket says so at once.
    pollfd connection{wl_display_get_fd(info.info.wl.display), 0, 0};
    if (error == 0 && ::poll(&connection, 1, 0) > 0 && (connection.revents & (POLLHUP | POLLERR)) != 0) error = EPIPE;
    if (error == 0) return std::nullopt;
    const char* named = std::getenv("WAYLAND_DISPLAY");
    return std::string("lost the connection to the Wayland compositor") +
           (named != nullptr && *named != '\0' ? std::string(" ") + named : std::string()) +
           "; it was closed or shut down (" + std::strerror(error) + ")";
}

std::string SdlError(const std::string& asked) {
    const std::string said = SDL_GetError();
    return said.empty() ? "SDL could not make " + asked + " and gave no reason" : said;
}

}  // namespace display
