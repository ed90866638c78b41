#pragma once
// What is on the screen: pixels read back from the X server, the cursor's image, and screenshots.

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/harness/x_windows.h"

namespace e2e {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row by row

    const Rgb& At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    Image Crop(Rect area) const;
    // How many pixels lie within `tolerance` of `colour` in each channel.
    int CountNear(Rgb colour, int tolerance) const;
    bool AllNear(Rgb colour, int tolerance) const { return CountNear(colour, tolerance) == width * height; }
};

// The face of a Qt window in its default style. A blank part of a Qt window shows it once the
// window's first paint has reached the screen; before that, the X window shows black.
inline constexpr Rgb QtWindowFace{239, 239, 239};

// The screen's pixels in `area` (root coordinates), whatever the screen's depth.
Image Capture(Display* display, Rect area);
Image CaptureScreen(Display* display);

// Reads a binary PPM file (P6, 8 bits a channel), such as grim writes.
Image ReadPpm(const std::string& path);

// Writes a PNG file, for a person to look at.
void SavePng(const Image& image, const std::string& path);

struct CursorImage {
    int width = 0;
    int height = 0;
    bool anyVisiblePixel = false;  // any pixel with non-zero alpha
};
// The image the server currently shows for the pointer.
CursorImage CurrentCursor(Display* display);

// The CLIPBOARD's text as a separate client reads it, or empty when nobody owns it.
std::string ReadClipboard(Display* display);

}  // namespace e2e
