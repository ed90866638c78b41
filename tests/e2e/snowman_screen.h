#pragma once
// What snowman shows, for the tests that start it: its snowman picture as a 16-bit screen shows
// it, at its place on the screen.

#include <X11/Xlib.h>

#include <filesystem>
#include <string>

#include "tests/e2e/harness/screen.h"

namespace e2e {

// The row of the snowman picture's top edge; its left edge is column 0.
constexpr int SnowmanRow = 350;

// The picture file at `path` as the screen shows it.
Image LoadPicture(const std::string& path);

// How many pixels of `actual` match `expected`, within what 16 bits per pixel loses.
int MatchingPixels(const Image& actual, const Image& expected);

// Whether the screen shows most of the snowman picture at its place (flakes cover some of it), on
// a screen or monitor of 640 x 480 whose top-left corner is `origin`.
bool ShowsTheSnowman(Display* display, const Image& snowman, Rect origin = {});
// The same for a screenshot of a 640 x 480 screen.
bool ShowsTheSnowman(const Image& screen, const Image& snowman);

// A folder of its own for a copy of, or a link to, the program.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    // A copy of the program at `program` here, without its pictures.
    std::filesystem::path CopyOf(const std::filesystem::path& program) const;

private:
    static inline int count_ = 0;
    std::filesystem::path path_;
};

}  // namespace e2e
