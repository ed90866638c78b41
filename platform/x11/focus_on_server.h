#pragma once
// For keys that come by another way (the kernel's devices), which share no order with the X
// server's events: asks the X server named by DISPLAY, on a connection of its own, whether a
// window holds the keyboard focus at the moment of asking. Includes no Xlib, whose macros
// (None, Status) would rename the user's own names.

#include <memory>

typedef struct _XDisplay Display;

namespace x11 {

class WindowFocus;

class FocusOnServer {
public:
    // nullptr without a server to ask.
    static std::unique_ptr<FocusOnServer> Open(unsigned long window);
    ~FocusOnServer();
    FocusOnServer(const FocusOnServer&) = delete;
    FocusOnServer& operator=(const FocusOnServer&) = delete;

    // One round trip: whether the window holds the focus as the server has it now. False once
    // the connection is lost or the window is not on the server.
    bool AskNow();
    // Readable when focus events came; ReadEvents follows them and says whether the focus changed.
    int Descriptor() const;
    bool ReadEvents();

private:
    FocusOnServer(Display* display, unsigned long window);
    static void OnLoss(Display* display, void* self);
    static void OnWindowError(void* self);

    Display* display_;
    unsigned long window_;
    std::unique_ptr<WindowFocus> focus_;
    bool lost_ = false;
};

}  // namespace x11
