#pragma once
// SDL's X11 message box hands its colours to the X server as 24-bit RGB numbers used as pixel
// values. On a true-colour screen of 24 bits that is right, on one of 15 or 16 bits black and
// white still come out as black and white, but on an 8-bit screen with a colour map every
// number names a colour-map entry: white and black both fall on entries that are black. The
// box's colours are therefore given as the default screen's own pixel values of black and white.
// On a 30-bit screen (10 bits a channel) no 24-bit number reaches white: the low 24 bits of its
// white pixel, the lightest colour the box can show there, are full green and blue with red at
// 15 of 1023, a light cyan under the black text.

#include <SDL.h>
#include <X11/Xlib.h>

namespace display {

struct BoxColours {
    SDL_MessageBoxColor black{0, 0, 0};
    SDL_MessageBoxColor white{255, 255, 255};
};

// On the default screen of `display`, the X server the box will show on; plain black and white
// when `display` is null (no X server answers).
BoxColours BlackAndWhiteOfTheDefaultScreen(Display* display);

}  // namespace display
