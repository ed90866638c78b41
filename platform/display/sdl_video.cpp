#include "platform/display/sdl_video.h"

#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/runtime/program.h"
#include "platform/runtime/runtime_error.h"

namespace display {
namespace {

bool HasRenderNode() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

void SetHints() {
    // Without a GPU, OpenGL is a software rasterizer: a texture-backed window framebuffer would cost
    // several times SDL's native (MIT-SHM) window surface, and probing for it loads the whole
    // rasterizer. With one, SDL picks its own path.
    if (!HasRenderNode()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // The system's key combinations must keep working while the program holds the screen.
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Closing the window is the window's own Unload event, not a request to quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
}

void ShowErrorBox(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace

void EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return;
    SetHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        rt::Raise(rt::ErrCannotCreateObject,
                  std::string("Can't create object: no display could be opened (") + SDL_GetError() + ")");
    }
    rt::AddEndHook([] { SDL_Quit(); });
    rt::SetErrorBox(ShowErrorBox);
}

}  // namespace display
