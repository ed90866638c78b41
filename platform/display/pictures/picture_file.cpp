/*
 * Turns a BMP file into an opaque RGB565 surface, spending memory on pixels only after the cheap
 * checks have passed. LoadPicture opens the file, turns away what is not a regular file, has
 * CheckBmpHeader judge the first bytes against the file's real size, and then lets SDL decode and
 * convert. One descriptor serves throughout: a stdio stream takes it over, then an SDL_RWops takes
 * the stream, and the last owner closes the lot. Failures come back as a status with a reason that
 * names the file.
 */
#include "platform/display/pictures/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/display/directdraw/directdraw_types.h"
#include "platform/display/directdraw/file_statuses.h"
#include "platform/display/pictures/bmp_header.h"

namespace display {
namespace {

// With blending off and no colour key, a blit from the surface overwrites each pixel it covers,
// black ones included.
void MakeOpaque(SDL_Surface& surface) {
    SDL_SetSurfaceBlendMode(&surface, SDL_BLENDMODE_NONE);
    SDL_SetColorKey(&surface, SDL_FALSE, 0);
}

LoadedPicture Failure(rt::Status status, std::string reason) {
    // The qualified name matters: a bare Failure here would call this function again without end.
    return LoadedPicture::Failure(status, std::move(reason));
}

// The status that says what the system's error `error` says.
rt::Status StatusOfFileError(int error) {
    switch (error) {
        case ENOENT: return file_status::NotFound;
        case ENOTDIR: return file_status::PathNotFound;
        case EACCES:
        case EPERM: return file_status::AccessDenied;
        case ELOOP: return file_status::LinkLoop;
        case ENAMETOOLONG: return file_status::NameTooLong;
        case EMFILE:
        case ENFILE: return file_status::TooManyOpenFiles;
        case ENOMEM: return DDERR_OUTOFMEMORY;
        // Opening a folder read-only succeeds, so LoadPicture recognises folders by S_ISDIR and
        // not through this case.
        case EISDIR: return file_status::IsFolder;
        case ENXIO:
        case ENODEV: return file_status::NotRegularFile;  // a socket, or a device without its driver
        default: return file_status::ReadFault;
    }
}

LoadedPicture FileFailure(int error, const std::string& what) {
    return Failure(StatusOfFileError(error), what + ": " + std::strerror(error));
}

// Reads up to `head.size()` bytes from the start of the file; gives how many, or -1 with errno.
ssize_t ReadHead(int fd, std::span<std::uint8_t> head) {
    std::size_t done = 0;
    while (done < head.size()) {
        // pread may give less than asked, hence the loop. It leaves the descriptor's position at
        // 0, where SDL starts reading later.
        const ssize_t got = pread(fd, head.data() + done, head.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        // The end of the file: a file of 5 bytes gives 5, and an empty one 0.
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

LoadedPicture LoadPicture(const std::string& file) {
    // Non-blocking, so that opening a FIFO or a device cannot wait for ever; only a regular file
    // is read. A signal that interrupts the open is no failure: it is tried again.
    int fd = -1;
    do {
        fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return FileFailure(errno, "cannot open the picture " + file);
    std::FILE* stream = fdopen(fd, "rb");
    if (stream == nullptr) {
        // Kept before close, which may set errno itself.
        const int error = errno;
        close(fd);
        return FileFailure(error, "cannot open the picture " + file);
    }
    SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE);  // closes the stream with itself
    if (source == nullptr) {
        // SDL did not take the stream over, so it is closed here, and the descriptor with it.
        std::fclose(stream);
        return Failure(DDERR_OUTOFMEMORY, "cannot read the picture " + file + ": " + SDL_GetError());
    }
    const auto closeSource = [](SDL_RWops* rw) { SDL_RWclose(rw); };
    std::unique_ptr<SDL_RWops, decltype(closeSource)> closer(source, closeSource);

    struct stat about {};
    // Asks about the open descriptor and not the name, so the file that is checked is the file
    // that is read.
    if (fstat(fd, &about) != 0) return FileFailure(errno, "cannot read the picture " + file);
    if (S_ISDIR(about.st_mode)) {
        return Failure(file_status::IsFolder, "the picture " + file + " is a folder, not a file");
    }
    if (!S_ISREG(about.st_mode)) {
        return Failure(file_status::NotRegularFile,
                       "the picture " + file + " is not a regular file (a FIFO, socket or device)");
    }
    std::array<std::uint8_t, BmpHeadSize> head{};
    const ssize_t headSize = ReadHead(fd, head);
    if (headSize < 0) return FileFailure(errno, "cannot read the picture " + file);
    // Only the bytes really read are passed on, so the zeros that fill the rest of `head` are not
    // taken for header fields.
    const BmpHeaderCheck header =
        CheckBmpHeader(std::span(head).first(static_cast<std::size_t>(headSize)), about.st_size);
    if (header.Failed()) return Failure(header.status, "the picture " + file + " " + header.reason);

    // The 1 makes SDL close the source, on failure too; release keeps `closer` from closing it a
    // second time.
    SurfacePtr loaded(SDL_LoadBMP_RW(closer.release(), 1));
    if (!loaded)
        return Failure(file_status::InvalidData, "the picture " + file + " is not a readable BMP: " + SDL_GetError());
    // Both surfaces live during the conversion, so their memory adds up: at 10000 x 10000 pixels
    // the RGB565 one alone takes 200 MB.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), ScreenPixelFormat, 0));
    if (!converted) return Failure(DDERR_OUTOFMEMORY, "cannot convert the picture " + file + ": " + SDL_GetError());
    MakeOpaque(*converted);
    return {std::move(converted), DD_OK, {}};
}

SurfacePtr CreateScreenSurface(int width, int height) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, ScreenPixelFormat));
    // MakeOpaque takes a reference, so a failed creation must skip it and go back to the caller as
    // null.
    if (surface) MakeOpaque(*surface);
    return surface;
}

}  // namespace display
