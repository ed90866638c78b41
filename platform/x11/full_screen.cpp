#include "platform/x11/full_screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/x11/primary_monitor.h"
#include "platform/x11/sdl_window.h"

namespace x11 {
namespace {

// The 32-bit items of a property, read through xcb so that a window that is gone (a window
// manager's check window left behind by one that died) gives no X error, only no value.
std::optional<std::vector<std::uint32_t>> Items(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                                xcb_atom_t type) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), &error);
    std::free(error);
    if (reply == nullptr) return std::nullopt;
    std::optional<std::vector<std::uint32_t>> items;
    if (reply->format == 32 && reply->type == type) {
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        items.emplace(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return items;
}

// Whether a window manager runs that makes windows full screen when asked: it names a live check
// window of its own on the root window, and lists _NET_WM_STATE_FULLSCREEN among what it supports.
bool WindowManagerMakesFullScreen(Display* display) {
    xcb_connection_t* connection = XGetXCBConnection(display);
    const xcb_window_t root = DefaultRootWindow(display);
    const xcb_atom_t check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const auto named = Items(connection, root, check, XA_WINDOW);
    if (!named || named->size() != 1) return false;
    const auto confirmed = Items(connection, named->front(), check, XA_WINDOW);
    if (!confirmed || *confirmed != *named) return false;
    const auto supported = Items(connection, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM);
    const xcb_atom_t fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    return supported && std::find(supported->begin(), supported->end(), fullScreen) != supported->end();
}

}  // namespace

FullScreenPlace FullScreenPlaceOf(SDL_Window* window) {
    FullScreenPlace place;
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &place.monitor);
    const auto x11 = X11WindowOf(window);
    if (!x11) return place;
    // SDL's first display is the primary output; RandR's own monitors know better.
    SDL_GetDisplayBounds(0, &place.monitor);
    if (const auto primary = PrimaryMonitor(x11->display)) place.monitor = *primary;
    place.byWindowManager = WindowManagerMakesFullScreen(x11->display);
    return place;
}

void KeepFromTheWindowManager(SDL_Window* window) {
    const auto x11 = X11WindowOf(window);
    if (!x11) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(x11->display, x11->window, CWOverrideRedirect, &attributes);
}

void TakeKeyboardFocus(SDL_Window* window) {
    const auto x11 = X11WindowOf(window);
    if (!x11) return;
    XSetInputFocus(x11->display, x11->window, RevertToParent, CurrentTime);
    XFlush(x11->display);
}

std::optional<SDL_Rect> PlaceOnTheScreen(SDL_Window* window) {
    const auto x11 = X11WindowOf(window);
    if (!x11) return std::nullopt;
    XWindowAttributes attributes;
    Window child = 0;
    int x = 0, y = 0;
    if (XGetWindowAttributes(x11->display, x11->window, &attributes) == 0 ||
        !XTranslateCoordinates(x11->display, x11->window, attributes.root, 0, 0, &x, &y, &child)) {
        return std::nullopt;
    }
    return SDL_Rect{x, y, attributes.width, attributes.height};
}

void AskForFullScreenAgain(SDL_Window* window) {
    const auto x11 = X11WindowOf(window);
    if (!x11) return;
    // The window manager's protocol: a client message to the root window, "add" the state.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = x11->window;
    event.xclient.message_type = XInternAtom(x11->display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(x11->display, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[3] = 1;  // from a normal application
    XSendEvent(x11->display, DefaultRootWindow(x11->display), False, SubstructureNotifyMask | SubstructureRedirectMask,
               &event);
    XFlush(x11->display);
}

std::optional<int> X11WindowDepth(SDL_Window* window) {
    const auto x11 = X11WindowOf(window);
    if (!x11) return std::nullopt;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x11->display, x11->window, &attributes) == 0) return std::nullopt;
    return attributes.depth;
}

}  // namespace x11
