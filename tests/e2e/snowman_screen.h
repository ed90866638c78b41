#pragma once
// What snowman shows, for the tests that start it: its snowman picture as a 16-bit screen shows
// it, at its place on the screen.

#include <X11/Xlib.h>

#include <string>

#include "tests/e2e/harness/screen.h"

namespace e2e {

// The row of the snowman picture's top edge; its left edge is column 0.
constexpr int SnowmanRow = 350;

// The picture file at `path` as the screen shows it.
Image LoadPicture(const std::string& path);

// How many pixels of `actual` match `expected`, within what 16 bits per pixel loses.
int MatchingPixels(const Image& actual, const Image& expected);

// Whether the screen shows most of the snowman picture at its place (flakes cover some of it).
bool ShowsTheSnowman(Display* display, const Image& snowman);

}  // namespace e2e
