// Draws snowman's two pictures and writes them as 24-bit BMP files into the folder given:
// flake.bmp, a small white flake, and Snowman.bmp, a snowman on a snow drift. Both are on black,
// since the program copies them opaquely onto its black screen.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/display/pictures/bmp_writer.h"

namespace {

struct Colour {
    double r = 0, g = 0, b = 0;
};

Colour Mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

class Picture {
public:
    Picture(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    Colour& At(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    const Colour& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    // A 24-bit BMP file; false when it cannot be written.
    bool WriteBmp(const std::string& path) const {
        auto byte = [](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
        const std::vector<std::uint8_t> file =
            display::MakeBmp({.width = width_, .height = height_}, [&](int x, int y) {
                const Colour& c = At(x, y);
                return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
            });
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        return static_cast<bool>(out);
    }

private:
    int width_, height_;
    std::vector<Colour> pixels_;
};

const Colour Black{0, 0, 0};
const Colour Snow{250, 252, 255};
const Colour SnowShadow{170, 185, 225};
const Colour Coal{25, 25, 30};
const Colour Carrot{255, 130, 20};
const Colour ScarfRed{210, 35, 45};
const Colour ScarfStripe{250, 210, 60};
const Colour Wood{120, 75, 35};
const Colour HatBlack{20, 20, 28};
const Colour HatBand{160, 20, 40};

double Distance(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return Distance(px, py, ax + t * dx, ay + t * dy);
}

// A snowball lit from the upper left: white, turning blue-grey towards its lower right rim.
Colour Snowball(double x, double y, double cx, double cy, double r) {
    const double lit = ((x - cx) * 0.6 + (y - cy) * 0.8) / r;  // -1 facing the light, 1 away
    return Mix(Snow, SnowShadow, std::clamp((lit + 0.2) * 0.6, 0.0, 1.0));
}

bool InTriangle(double px, double py, double ax, double ay, double bx, double by, double cx, double cy) {
    auto side = [&](double x0, double y0, double x1, double y1) {
        return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
    };
    const double d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// The colour of the snowman scene at one point; later shapes are in front of earlier ones.
Colour SnowmanAt(double x, double y) {
    Colour c = Black;
    const double groundTop = 114 + 5 * std::cos(x / 200.0 * 2 * M_PI) + 2 * std::sin(x / 23.0);
    if (y > groundTop) c = Mix(Snow, SnowShadow, std::clamp((y - groundTop) / 30.0, 0.0, 0.6));

    const struct { double cx, cy, r; } balls[] = {{70, 95, 27}, {70, 57, 20}, {70, 27, 15}};
    if (Distance(x, y, balls[0].cx, balls[0].cy) < balls[0].r) c = Snowball(x, y, balls[0].cx, balls[0].cy, balls[0].r);

    // Stick arms with twig fingers, reaching out from behind the middle ball.
    const double arms[][4] = {{56, 56, 22, 38},  {30, 42, 22, 33},   {30, 42, 19, 44},
                              {84, 56, 120, 42}, {112, 45, 121, 36}, {112, 45, 124, 48}};
    for (const auto& arm : arms) {
        if (DistanceToSegment(x, y, arm[0], arm[1], arm[2], arm[3]) < 1.4) c = Wood;
    }
    if (Distance(x, y, balls[1].cx, balls[1].cy) < balls[1].r) c = Snowball(x, y, balls[1].cx, balls[1].cy, balls[1].r);

    // Coal buttons down the middle ball.
    for (double by : {50.0, 59.0, 68.0}) {
        if (Distance(x, y, 70, by) < 2.2) c = Coal;
    }
    if (Distance(x, y, balls[2].cx, balls[2].cy) < balls[2].r) c = Snowball(x, y, balls[2].cx, balls[2].cy, balls[2].r);

    // A scarf around the neck with a hanging end, striped at its tip.
    const bool neck = y > 39 && y < 46 && std::abs(x - 70) < 17 - std::abs(y - 42.5) * 0.4;
    const bool end = InTriangle(x, y, 74, 43, 83, 44, 80, 66) || InTriangle(x, y, 74, 43, 80, 66, 72, 64);
    if (neck || end) c = (end && y > 58 && y < 62) ? ScarfStripe : ScarfRed;

    // Eyes, a carrot nose and a smile of coal.
    if (Distance(x, y, 64.5, 23.5) < 2.0 || Distance(x, y, 75.5, 23.5) < 2.0) c = Coal;
    if (InTriangle(x, y, 70, 26.5, 70, 31, 86, 30))
        c = Mix(Carrot, Colour{200, 80, 10}, std::clamp((y - 27) / 5, 0.0, 1.0));
    const double smile[][2] = {{62.5, 33}, {65.5, 35.2}, {69, 36.2}, {72.5, 35.7}, {76, 33.8}};
    for (const auto& dot : smile) {
        if (Distance(x, y, dot[0], dot[1]) < 1.1) c = Coal;
    }

    // A top hat with a red band, tilted a little.
    const double hx = x - 70 + (y - 14) * 0.12;
    if ((y > 11.5 && y < 15 && std::abs(hx) < 17) || (y > 0.5 && y <= 12 && std::abs(hx) < 11)) c = HatBlack;
    if (y > 8 && y < 11 && std::abs(hx) < 11) c = HatBand;
    return c;
}

// The average colour of 4 x 4 samples in each pixel, for smooth edges.
template <typename Scene>
Picture Render(int width, int height, Scene scene) {
    Picture picture(width, height);
    constexpr int n = 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Colour sum;
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    const Colour c = scene(x + (sx + 0.5) / n, y + (sy + 0.5) / n);
                    sum.r += c.r, sum.g += c.g, sum.b += c.b;
                }
            }
            picture.At(x, y) = {sum.r / (n * n), sum.g / (n * n), sum.b / (n * n)};
        }
    }
    return picture;
}

// A six-armed flake, 7 x 7 pixels.
Picture Flake() {
    static const char* rows[] = {
        "...o...", ".+.o.+.", "..*O*..", "ooOOOoo", "..*O*..", ".+.o.+.", "...o...",
    };
    Picture picture(7, 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            switch (rows[y][x]) {
                case 'O': picture.At(x, y) = {255, 255, 255}; break;
                case 'o': picture.At(x, y) = {225, 235, 255}; break;
                case '*': picture.At(x, y) = {200, 215, 245}; break;
                case '+': picture.At(x, y) = {140, 155, 200}; break;
                default: break;
            }
        }
    }
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool written =
        Flake().WriteBmp(folder + "/flake.bmp") && Render(200, 130, SnowmanAt).WriteBmp(folder + "/Snowman.bmp");
    if (!written) {
        std::fprintf(stderr, "make_pictures: cannot write the pictures into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
