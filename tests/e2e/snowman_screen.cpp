/*
 * Loads a reference picture as packed RGB and judges screenshots against it by the share of pixels
 * that match. The display overload captures only the picture's rectangle and passes it to the
 * image overload, which crops larger screenshots itself. Scratch folders live exactly as long as
 * their objects.
 */
#include "tests/e2e/snowman_screen.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace e2e {

Image LoadPicture(const std::string& path) {
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (!loaded) throw std::runtime_error("cannot load " + path + ": " + SDL_GetError());
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!picture) throw std::runtime_error("cannot convert " + path + ": " + SDL_GetError());
    Image image{picture->w, picture->h, {}};
    for (int y = 0; y < picture->h; ++y) {
        // Rows are stepped by pitch, as SDL may pad them beyond 3 * w bytes.
        const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < picture->w; ++x) image.pixels.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
    }
    SDL_FreeSurface(picture);
    return image;
}

int MatchingPixels(const Image& actual, const Image& expected) {
    int matching = 0;
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
        const Rgb a = actual.pixels[i], e = expected.pixels[i];
        // Five-bit red and blue move in steps of 8, six-bit green in steps of 4.
        matching += std::abs(a.r - e.r) <= 8 && std::abs(a.g - e.g) <= 4 && std::abs(a.b - e.b) <= 8;
    }
    return matching;
}

bool ShowsTheSnowman(Display* display, const Image& snowman, Rect origin) {
    return ShowsTheSnowman(Capture(display, {origin.x, origin.y + SnowmanRow, snowman.width, snowman.height}), snowman);
}

bool ShowsTheSnowman(const Image& screen, const Image& snowman) {
    // A capture already of the picture's size must not be cropped again: SnowmanRow would lie
    // outside it.
    const Image shown = screen.width == snowman.width && screen.height == snowman.height
                            ? screen
                            : screen.Crop({0, SnowmanRow, snowman.width, snowman.height});
    // Strictly more than nine tenths: a 100 x 50 picture needs 4501 matches.
    return MatchingPixels(shown, snowman) > snowman.width * snowman.height * 9 / 10;
}

// The pid separates concurrent processes, the counter the folders within one.
ScratchFolder::ScratchFolder()
    : path_(std::filesystem::temp_directory_path() /
            ("snowman_e2e_" + std::to_string(getpid()) + "_" + std::to_string(count_++))) {
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::CopyOf(const std::filesystem::path& program) const {
    const std::filesystem::path copy = path_ / program.filename();
    std::filesystem::copy_file(program, copy);
    return copy;
}

}  // namespace e2e
