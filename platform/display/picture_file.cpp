/*
 * Turns BMP files into surfaces of the screen's pixel format, and makes blank ones of the same
 * kind. A load that fails gives a status and a reason in place of the picture.
 */
#include "platform/display/picture_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/display/directdraw_types.h"

namespace display {
namespace {

// Without blending or a colour key, a blit from the surface copies each pixel, whatever its
// colour.
void MakeOpaque(SDL_Surface& surface) {
    SDL_SetSurfaceBlendMode(&surface, SDL_BLENDMODE_NONE);
    SDL_SetColorKey(&surface, SDL_FALSE, 0);
}

LoadedPicture Failure(rt::Status status, std::string reason) { return {nullptr, status, std::move(reason)}; }

}  // namespace

LoadedPicture LoadPicture(const std::string& file) {
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    if (stream == nullptr) {
        // Saved at once, because later library calls, such as those that build the message, may
        // change errno.
        const int error = errno;
        const rt::Status status = error == ENOENT || error == ENOTDIR ? DDERR_FILENOTFOUND : DDERR_ACCESSDENIED;
        return Failure(status, "cannot open the picture " + file + ": " + std::strerror(error));
    }
    // SDL_TRUE ties the stream to the SDL_RWops, and the 1 has the loader close that, even when
    // the load fails.
    SurfacePtr loaded(SDL_LoadBMP_RW(SDL_RWFromFP(stream, SDL_TRUE), 1));
    if (!loaded) return Failure(DDERR_INVALIDDATA, "the picture " + file + " is not a readable BMP: " + SDL_GetError());
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), ScreenPixelFormat, 0));
    if (!converted) return Failure(DDERR_OUTOFMEMORY, "cannot convert the picture " + file + ": " + SDL_GetError());
    MakeOpaque(*converted);
    return {std::move(converted), DD_OK, {}};
}

SurfacePtr CreateScreenSurface(int width, int height) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, ScreenPixelFormat));
    if (surface) MakeOpaque(*surface);
    return surface;
}

}  // namespace display
