#include "platform/display/error_box/error_box.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "platform/display/error_box/wrap_lines.h"
#include "platform/display/error_box/zenity_box.h"
#include "platform/x11/message_box.h"

namespace display {
namespace {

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

}  // namespace

// zenity's box where zenity is installed, on X11 and Wayland alike, save on an X screen with a
// colour map (8 bits), where GTK draws it black; SDL's otherwise. Neither
// breaks a line that has no space, and a report naming a file can be wider or taller than the
// screen: its lines are broken and, past what the screen shows, left out in the middle, so that
// the cause at its end shows. Standard error has the whole report.
void ShowErrorBox(const std::string& title, const std::string& text) {
    // One connection of our own asks the X server the box will show on, if any, about its screen.
    Display* display = XOpenDisplay(nullptr);
    const x11::BoxRoom room = x11::RoomForTheBox(display);
    const x11::BoxColours screen = x11::ColoursOfTheDefaultScreen(display);
    const bool trueColour = display == nullptr || DefaultVisual(display, DefaultScreen(display))->c_class == TrueColor;
    if (display != nullptr) XCloseDisplay(display);
    const std::string wrapped = KeepLines(WrapLines(text, room.columns), room.lines);
    if (trueColour && ShowZenityBox(title, wrapped)) return;

    // SDL's X11 box passes its colours to the X server as raw pixel values: they are the screen's
    // own. The label under the pointer is in the button's other colour, never its face's.
    const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                      0, "OK"};
    const SDL_MessageBoxColorScheme colours{{
        screen.white,  // background
        screen.black,  // text
        screen.black,  // button border
        screen.white,  // button background
        screen.hover,  // button selected: the label under the pointer
    }};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_ERROR, nullptr, title.c_str(), wrapped.c_str(), 1, &ok, &colours};
    ShowBoxEndingWithTheProgram(box);
}

}  // namespace display
