#include "platform/x11/xlib_error_handlers.h"

#include <X11/Xlib-xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/runtime/program.h"

namespace x11 {
namespace {

struct WatchedResource {
    Display* display;
    XID resource;
    ResourceErrorHandler onError;
    void* context;
    bool lost = false;
};

struct Handlers {
    XIOErrorHandler previousIOError = nullptr;
    XErrorHandler previousProtocolError = nullptr;
    std::vector<Display*> watched;
    std::vector<WatchedResource> watchedResources;
};

Handlers& State() {
    static Handlers handlers;
    return handlers;
}

int OnIOError(Display* display) {
    Handlers& state = State();
    // Returning lets Xlib call the connection's exit handler, which returns to the caller.
    if (std::ranges::find(state.watched, display) != state.watched.end()) return 0;
    if (state.previousIOError) return state.previousIOError(display);
    rt::EndOnFatalError(std::string("lost the connection to the X server ") + DisplayString(display) +
                        "; it was closed or shut down");
}

// Whether `resource` was made by this connection: the server gives each client its own range of ids.
bool MadeBy(Display* display, XID resource) {
    const xcb_setup_t* setup = xcb_get_setup(XGetXCBConnection(display));
    return (resource & ~setup->resource_id_mask) == setup->resource_id_base;
}

int OnProtocolError(Display* display, XErrorEvent* error) {
    bool watchedConnection = false;
    for (WatchedResource& watched : State().watchedResources) {
        if (watched.display != display) continue;
        watchedConnection = true;
        if (watched.resource == error->resourceid && !watched.lost) {
            watched.lost = true;
            watched.onError(watched.context);
        }
        if (watched.lost) return 0;
    }
    // Another client may destroy its windows at any moment: the window manager destroys its frame
    // around a watched window when that window goes, and a request on the frame (the window's
    // parent, as asked a moment before) can fail before any request on the window itself. Such an
    // error is passed over; if the watched window is gone, the next request on it says so.
    if (watchedConnection && error->error_code == BadWindow && !MadeBy(display, error->resourceid)) return 0;
    if (State().previousProtocolError) return State().previousProtocolError(display, error);
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    char request[96];
    std::snprintf(request, sizeof request, " (request %u.%u on resource 0x%lx)", error->request_code, error->minor_code,
                  error->resourceid);
    rt::EndOnFatalError(std::string("X error: ") + text + request);
}

}  // namespace

void OwnErrorHandlers() {
    static const bool owned = [] {
        // Setting none puts Xlib's own handler back and gives the one before; setting ours then
        // gives Xlib's own, which we replace rather than keep.
        Handlers& state = State();
        state.previousIOError = XSetIOErrorHandler(nullptr);
        if (XSetIOErrorHandler(OnIOError) == state.previousIOError) state.previousIOError = nullptr;
        state.previousProtocolError = XSetErrorHandler(nullptr);
        if (XSetErrorHandler(OnProtocolError) == state.previousProtocolError) state.previousProtocolError = nullptr;
        // A write to a server that went away then fails with EPIPE, which Xlib hands to the I/O
        // error handler above, instead of SIGPIPE ending the program without a word.
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)owned;
}

void WatchForLoss(Display* display, LossHandler onLoss, void* context) {
    OwnErrorHandlers();
    State().watched.push_back(display);
    XSetIOErrorExitHandler(display, onLoss, context);
}

void StopWatching(Display* display) { std::erase(State().watched, display); }

void WatchResource(Display* display, XID resource, ResourceErrorHandler onError, void* context) {
    OwnErrorHandlers();
    State().watchedResources.push_back({display, resource, onError, context, false});
}

void StopWatchingResource(Display* display, XID resource) {
    std::erase_if(State().watchedResources, [&](const WatchedResource& watched) {
        return watched.display == display && watched.resource == resource;
    });
}

}  // namespace x11
