#include "platform/x11/message_box.h"

#include <X11/Xlib.h>

#include <algorithm>

#include "platform/x11/primary_monitor.h"

namespace x11 {
namespace {

// Around the text: the window manager's title bar and the box's margins and OK button above and
// below; its margins and frame beside. A little more than they take, for thicker frames.
constexpr int AboveAndBelow = 140;
constexpr int Beside = 60;
// Lines are set a few pixels apart.
constexpr int LineGap = 4;
// A line never grows wider than this, however wide the screen.
constexpr std::size_t WidestLine = 64;

struct Size {
    int width = 0;
    int height = 0;
};

// The primary monitor's size, or the screen's where RandR has no monitors.
Size MonitorSize(Display* display) {
    if (const auto monitor = PrimaryMonitor(display)) return {monitor->w, monitor->h};
    const int screen = DefaultScreen(display);
    return {DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

// The size of a character cell of the twelve-point font SDL's box asks the server for.
Size FontCell(Display* display) {
    Size cell{8, 16};
    if (XFontStruct* font = XLoadQueryFont(display, "-*-*-medium-r-normal--*-120-*-*-*-*-iso10646-1")) {
        cell = {std::max<int>(font->max_bounds.width, 1), std::max(font->ascent + font->descent, 1)};
        XFreeFont(display, font);
    }
    return cell;
}

// The colour whose 24-bit RGB number is `pixel`.
SDL_MessageBoxColor AsPacked(unsigned long pixel) {
    return {static_cast<Uint8>(pixel >> 16 & 0xFF), static_cast<Uint8>(pixel >> 8 & 0xFF),
            static_cast<Uint8>(pixel & 0xFF)};
}

}  // namespace

BoxRoom RoomForTheBox(Display* display) {
    if (display == nullptr) return {};
    const Size monitor = MonitorSize(display);
    const Size cell = FontCell(display);
    const int columns = (monitor.width - Beside) / cell.width;
    const int lines = (monitor.height - AboveAndBelow) / (cell.height + LineGap);
    return {std::clamp<std::size_t>(static_cast<std::size_t>(std::max(columns, 1)), 16, WidestLine),
            static_cast<std::size_t>(std::max(lines, 3))};
}

BoxColours ColoursOfTheDefaultScreen(Display* display) {
    if (display == nullptr) return {};
    const int screen = DefaultScreen(display);
    const BoxColours rgb;
    XColor blue{};
    blue.blue = static_cast<unsigned short>(rgb.hover.b * 0x101);
    blue.flags = DoRed | DoGreen | DoBlue;
    const unsigned long hover =
        XAllocColor(display, DefaultColormap(display, screen), &blue) ? blue.pixel : BlackPixel(display, screen);
    return {AsPacked(BlackPixel(display, screen)), AsPacked(WhitePixel(display, screen)), AsPacked(hover)};
}

}  // namespace x11
