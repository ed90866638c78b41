#pragma once
// Another program can destroy our window on the X server (xkill, a test). SDL does not notice;
// the X server then refuses every request on the window, and those errors, which name it, would
// end the program with a raw X error. A watch on the window, from its creation on, takes them
// instead and notes that the window is lost, so that the next present fails and the program
// ends with its own error report.

#include <SDL.h>

#include <cstdint>

namespace x11 {

class WindowErrorWatch {
public:
    // Watches `window`; on other window systems than X11 it never notes a loss.
    explicit WindowErrorWatch(SDL_Window* window);
    ~WindowErrorWatch();
    WindowErrorWatch(const WindowErrorWatch&) = delete;
    WindowErrorWatch& operator=(const WindowErrorWatch&) = delete;

    // Watches the window system's window that SDL made anew for the SDL window `windowId` (it
    // does so for an OpenGL renderer).
    static void FollowRemade(std::uint32_t windowId);
    // Whether another program destroyed the SDL window `windowId`.
    static bool IsLost(std::uint32_t windowId);
    // Whether any window was lost. SDL cannot then be shut down: it would wait for ever for the
    // lost window to be unmapped. Its connection is left to the end of the process.
    static bool AnyLost();

private:
    static void OnError(void* watch);
    void Watch(SDL_Window* window);
    void StopWatching();

    std::uint32_t windowId_ = 0;
    void* display_ = nullptr;  // the X connection, when the window is on X11
    unsigned long xWindow_ = 0;
};

}  // namespace x11
