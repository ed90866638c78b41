#include "platform/display/sdl_video.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <string>

#include "platform/display/wrap_lines.h"
#include "platform/display/x11_box_colours.h"
#include "platform/display/x11_window_loss.h"
#include "platform/runtime/program.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/status.h"
#include "platform/x11/xlib_error_handlers.h"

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

// SDL shows its X11 message box from a child process of its own. That child must end with the
// program, however the program ends (SIGKILL included), or the box stays on the screen with
// nobody behind it: a fork handler asks the kernel to kill it when its parent dies.
std::atomic<pid_t> boxOwner{0};

void EndWithTheBoxOwner() {
    const pid_t owner = boxOwner.load();
    if (owner == 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != owner) _exit(1);  // the owner died before the line above took effect
}

int ShowBoxEndingWithTheProgram(const SDL_MessageBoxData& box) {
    static const bool handlerInstalled = pthread_atfork(nullptr, nullptr, EndWithTheBoxOwner) == 0;
    (void)handlerInstalled;
    boxOwner = getpid();
    int pressed = 0;
    SDL_ShowMessageBox(&box, &pressed);
    boxOwner = 0;
    return pressed;
}

// The standard error report: black text on a white box with one OK button that Return and Esc
// press. Only black and white, in the screen's own pixel values: SDL's X11 box passes its colours
// to the X server as raw pixel values, which shows any other colour wrong on screens of fewer
// than 24 bits. It breaks lines only where the text does, and a report naming a file can be
// wider than a 640-pixel screen.
void ShowErrorBox(const std::string& title, const std::string& text) {
    const std::string wrapped = WrapLines(text, 64);
    const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                      0, "OK"};
    const BoxColours screen = BlackAndWhiteOfTheDefaultScreen();
    const SDL_MessageBoxColorScheme colours{{
        screen.white,  // background
        screen.black,  // text
        screen.black,  // button border
        screen.white,  // button background
        screen.white,  // button selected
    }};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_ERROR, nullptr, title.c_str(), wrapped.c_str(), 1, &ok, &colours};
    ShowBoxEndingWithTheProgram(box);
}

}  // namespace

void EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return;
    SetHints();
    // Before SDL connects, so that SDL's own protocol error handler passes on to ours.
    x11::OwnErrorHandlers();
    const bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    rt::Require(opened, rt::ErrCannotCreateObject,
                std::string("Can't create object: no display could be opened (") + SDL_GetError() + ")");
    // Without a display SDL falls back to drawing into memory, where nobody would see the
    // program or be able to end it; only a test asks for that by name.
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool unseen = (driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested);
    if (unseen) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    rt::Require(!unseen, rt::ErrCannotCreateObject,
                "Can't create object: no display could be opened (no X server or Wayland compositor; is DISPLAY set?)");
    rt::AddEndHook([] {
        if (!WindowLossWatch::AnyLost()) SDL_Quit();
    });
    rt::SetErrorBox(ShowErrorBox);
}

}  // namespace display
