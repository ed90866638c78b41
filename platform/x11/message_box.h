#pragma once
// What SDL's X11 message box needs to know of the X server it shows on.
//
// Its room: SDL sizes the box to its text and never shrinks it, so a report naming a long path
// could push the box's end (the cause, and the OK button) off the screen. The room follows the
// size of the primary monitor and of the font the box draws with, less what the box and a window
// manager's frame take around the text.
//
// Its colours: SDL hands them to the server as 24-bit RGB numbers used as pixel values, which on
// an 8-bit screen name colour-map entries (white and black both fall on black ones). The box is
// given the screen's own black and white pixels instead; on a 30-bit screen the lightest it can
// show is a light cyan.

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstddef>

namespace x11 {

struct BoxRoom {
    std::size_t columns = 64;   // characters a line
    std::size_t lines = 1000;  // lines of text
};

// On the X server of `display`, the one the box will show on; the widest box SDL is given when
// `display` is null (no X server answers).
BoxRoom RoomForTheBox(Display* display);

struct BoxColours {
    SDL_MessageBoxColor black{0, 0, 0};
    SDL_MessageBoxColor white{255, 255, 255};
};

// Of the default screen of `display`; plain black and white when `display` is null.
BoxColours BlackAndWhiteOfTheDefaultScreen(Display* display);

}  // namespace x11
