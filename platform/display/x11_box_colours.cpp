#include "platform/display/x11_box_colours.h"

namespace display {
namespace {

// The colour whose 24-bit RGB number is `pixel`.
SDL_MessageBoxColor AsPacked(unsigned long pixel) {
    return {static_cast<Uint8>(pixel >> 16 & 0xFF), static_cast<Uint8>(pixel >> 8 & 0xFF), static_cast<Uint8>(pixel & 0xFF)};
}

}  // namespace

BoxColours BlackAndWhiteOfTheDefaultScreen(Display* display) {
    if (display == nullptr) return {};
    const int screen = DefaultScreen(display);
    return {AsPacked(BlackPixel(display, screen)), AsPacked(WhitePixel(display, screen))};
}

}  // namespace display
