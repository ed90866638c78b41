/*
 * Turns what an X screen shows into values a test can check, and pictures into files and back.
 * Capture and ReadPpm both yield an Image, a row-by-row list of RGB pixels, which Crop and
 * CountNear examine and SavePng writes out. The cursor and the clipboard are read through their
 * own X requests; the clipboard needs an answer from another client, so it is polled for, while
 * the others return at once with a result or throw.
 */
#include "tests/e2e/harness/screen.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/x_windows.h"

namespace e2e {
namespace {

// Scales a channel extracted with `mask` to 0..255.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    // A mask without a set bit would keep the loop below from ending.
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    // The largest value the channel can hold. With the mask 0xF800 the shift is 11 and the maximum
    // 31, so a channel of 31 gives 255 and one of 16 gives 16 * 255 / 31 = 131.
    const unsigned long maximum = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / maximum);
}

// Highest byte first, as PNG wants its numbers: 320 becomes the bytes 0, 0, 1, 64.
void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, while the checksum covers the type and the data, hence the
// joined string. `type` must have four characters.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBigEndian(out, static_cast<std::uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

}  // namespace

// Copies row by row, the order in which Image keeps its pixels. The area must lie within the
// image.
Image Image::Crop(Rect area) const {
    Image part{area.width, area.height, {}};
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) part.pixels.push_back(At(x, y));
    return part;
}

// Each channel must be within the tolerance by itself: for white and a tolerance of 8, 247 to 255
// in all three.
int Image::CountNear(Rgb colour, int tolerance) const {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [&](const Rgb& p) {
        return std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
               std::abs(p.b - colour.b) <= tolerance;
    }));
}

// Reads from the root window, so it gets what the screen shows there, whichever window drew it.
// The area must lie within the screen, or the server answers with an error.
Image Capture(Display* display, Rect area) {
    XImage* shot = XGetImage(display, DefaultRootWindow(display), area.x, area.y, static_cast<unsigned>(area.width),
                             static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (!shot) throw std::runtime_error("XGetImage failed");
    Image image{area.width, area.height, {}};
    image.pixels.reserve(static_cast<size_t>(area.width * area.height));
    // A screen with a colour map (8 bits) names each pixel's colour by its entry in the map.
    const int screen = DefaultScreen(display);
    const bool mapped = DefaultVisual(display, screen)->c_class != TrueColor;
    std::vector<Rgb> entries;
    if (mapped) {
        std::vector<XColor> colours(static_cast<size_t>(DisplayCells(display, screen)));
        // XQueryColors looks up the entry named in `pixel`, so numbering them from 0 fetches the
        // whole map in one request, and a pixel's value then serves as the index into `entries`.
        for (size_t i = 0; i < colours.size(); ++i) colours[i].pixel = i;
        XQueryColors(display, DefaultColormap(display, screen), colours.data(), static_cast<int>(colours.size()));
        // X gives colours in 16 bits a channel; the upper byte is the 8-bit value, 0xFFFF becoming
        // 255.
        for (const XColor& c : colours) {
            entries.push_back({static_cast<std::uint8_t>(c.red >> 8), static_cast<std::uint8_t>(c.green >> 8),
                               static_cast<std::uint8_t>(c.blue >> 8)});
        }
    }
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            image.pixels.push_back(mapped ? entries.at(pixel)
                                          : Rgb{Channel(pixel, shot->red_mask), Channel(pixel, shot->green_mask),
                                                Channel(pixel, shot->blue_mask)});
        }
    }
    XDestroyImage(shot);
    return image;
}

Image CaptureScreen(Display* display) {
    const int screen = DefaultScreen(display);
    return Capture(display, {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)});
}

// Reads the binary kind of PPM, three bytes a pixel. The header's numbers are read one after
// another, so a file with comment lines in its header is refused.
Image ReadPpm(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    file >> magic >> width >> height >> maximum;
    file.get();  // the one white space before the pixels
    if (!file || magic != "P6" || maximum != 255 || width <= 0 || height <= 0) {
        throw std::runtime_error("not a PPM picture of 8 bits a channel: " + path);
    }
    // Three bytes a pixel: a picture of 320 x 240 needs 230400. The size is reckoned in size_t, so
    // that large pictures do not overflow int.
    std::string bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        throw std::runtime_error("the PPM picture is cut short: " + path);
    }
    Image image{width, height, {}};
    image.pixels.reserve(bytes.size() / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        image.pixels.push_back({static_cast<std::uint8_t>(bytes[i]), static_cast<std::uint8_t>(bytes[i + 1]),
                                static_cast<std::uint8_t>(bytes[i + 2])});
    }
    return image;
}

// Builds the whole file in memory: each row with its filter byte in front, packed by zlib into a
// single IDAT chunk.
void SavePng(const Image& image, const std::string& path) {
    std::string raw;
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < image.width; ++x) {
            const Rgb& p = image.At(x, y);
            raw.push_back(static_cast<char>(p.r));
            raw.push_back(static_cast<char>(p.g));
            raw.push_back(static_cast<char>(p.b));
        }
    }
    // The most that zlib may need for this input. compress2 takes the variable as the room it has
    // and leaves the size it used, to which `packed` is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);

    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian(header, static_cast<std::uint32_t>(image.height));
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace

    std::string png = "\x89PNG\r\n\x1a\n";
    // PNG wants IHDR first and IEND last.
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    std::ofstream(path, std::ios::binary) << png;
}

CursorImage CurrentCursor(Display* display) {
    int eventBase = 0, errorBase = 0, major = 4, minor = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) throw std::runtime_error("no XFixes");
    // XFixes expects a client to state its version before it makes other requests.
    XFixesQueryVersion(display, &major, &minor);
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (!cursor) throw std::runtime_error("XFixesGetCursorImage failed");
    CursorImage image{cursor->width, cursor->height, false};
    for (int i = 0; i < cursor->width * cursor->height; ++i) {
        // The pixels are ARGB in the low 32 bits of a long, so this is the alpha; a cursor counts
        // as visible when at least one pixel is not fully transparent.
        if ((cursor->pixels[i] >> 24) & 0xFF) image.anyVisiblePixel = true;
    }
    XFree(cursor);
    return image;
}

std::string ReadClipboard(Display* display) {
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom target = XInternAtom(display, "E2E_CLIPBOARD", False);
    // A selection's owner answers by writing to a property of the asking window, so the request
    // needs a window of its own; it is never mapped.
    const Window requestor = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display, clipboard, utf8, target, requestor, CurrentTime);
    XFlush(display);

    std::string text;
    XEvent event;
    WaitUntil([&] {
        while (XCheckTypedWindowEvent(display, requestor, SelectionNotify, &event)) {
            // None means that nobody owns the clipboard or that the owner cannot give UTF-8. That
            // is an answer too, so the wait ends at once and the text stays empty.
            if (event.xselection.property == None) return true;
            if (const auto read = ReadProperty(display, requestor, target, 65536, true)) {
                text.assign(read->bytes.begin(), read->bytes.end());
            }
            return true;
        }
        return false;
    });
    XDestroyWindow(display, requestor);
    return text;
}

}  // namespace e2e
