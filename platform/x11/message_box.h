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
// show is a light cyan. SDL draws the label of the button under the pointer in the "button
// selected" colour, on the button's white face: a dark blue, allocated in the screen's own colour
// map, shows the pointer is there and keeps the label readable. Its red and green are nil, so its
// pixel value fits 24 bits on every screen, 30-bit ones included, and SDL's number names it.

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstddef>

namespace x11 {

struct BoxRoom {
    std::size_t columns = 64;  // characters a line
    std::size_t lines = 1000;  // lines of text
};

// On the X server of `display`, the one the box will show on; the widest box SDL is given when
// `display` is null (no X server answers).
BoxRoom RoomForTheBox(Display* display);

struct BoxColours {
    SDL_MessageBoxColor black{0, 0, 0};
    SDL_MessageBoxColor white{255, 255, 255};
    SDL_MessageBoxColor hover{0, 0, 0xB0};  // the label under the pointer
};

// Of the default screen of `display`; plain RGB colours when `display` is null. The hover colour
// is black where the colour map has no entry left for the blue.
BoxColours ColoursOfTheDefaultScreen(Display* display);

}  // namespace x11
