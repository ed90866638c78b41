/*
 * Keeps a private X connection whose focus events feed a WindowFocus, and answers from that state.
 * A lost connection and an error on the window both set lost_, which is never cleared, so AskNow
 * says false from then on.
 */
#include "platform/x11/focus_on_server.h"

#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/x11/window_focus.h"
#include "platform/x11/xlib_error_handlers.h"

namespace x11 {

std::unique_ptr<FocusOnServer> FocusOnServer::Open(unsigned long window) {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return nullptr;
    Display* display = XOpenDisplay(name);
    if (display == nullptr) return nullptr;
    return std::unique_ptr<FocusOnServer>(new FocusOnServer(display, window));
}

FocusOnServer::FocusOnServer(Display* display, unsigned long window) : display_(display), window_(window) {
    // Neither a lost server nor a window that is not on it ends the program: the focus is then
    // nowhere to be asked, and so not the window's.
    WatchForLoss(display_, &FocusOnServer::OnLoss, this);
    // Watched before WindowFocus is built on the window, so that an error for a missing window
    // already finds its handler.
    WatchResource(display_, window_, &FocusOnServer::OnWindowError, this);
    focus_ = std::make_unique<WindowFocus>(display_, window_);
}

FocusOnServer::~FocusOnServer() {
    StopWatchingResource(display_, window_);
    // The loss watch outlasts the close, because closing still talks to the server.
    XCloseDisplay(display_);
    StopWatching(display_);
}

void FocusOnServer::OnLoss(Display*, void* self) { static_cast<FocusOnServer*>(self)->lost_ = true; }
void FocusOnServer::OnWindowError(void* self) { static_cast<FocusOnServer*>(self)->lost_ = true; }

int FocusOnServer::Descriptor() const { return ConnectionNumber(display_); }

bool FocusOnServer::AskNow() {
    if (lost_) return false;
    // The round trip brings in every event the server sent before its answer; ReadEvents then
    // applies them.
    XSync(display_, False);
    ReadEvents();
    return !lost_ && focus_->Held();
}

bool FocusOnServer::ReadEvents() {
    // Compares only the ends of the batch: focus lost and regained within it counts as no change.
    const bool before = focus_->Held();
    while (!lost_ && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        focus_->Follow(event);
    }
    return focus_->Held() != before;
}

}  // namespace x11
