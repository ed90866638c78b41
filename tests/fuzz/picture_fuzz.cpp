// A libFuzzer target: any bytes as the picture file that snowman loads, then the copies a frame
// makes with the picture, onto a back buffer at positions taken from the input, its edges and
// far beyond them included. The back buffer is a flip chain's on a screen of SDL's dummy video
// driver. Built with clang as picture_fuzz (scripts/fuzz), and in every other
// build as a unit test that replays the corpus.

#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/display/directdraw/directdraw_types.h"
#include "platform/display/objects/sdl_surface.h"
#include "platform/display/pictures/bmp_header.h"
#include "platform/display/pictures/picture_file.h"
#include "platform/display/testing/chain_on_screen.h"

namespace {

// The input is written to a file in memory that LoadPicture opens by its path, as a real one.
struct MemoryFile {
    int fd = memfd_create("flake.bmp", MFD_CLOEXEC);
    std::string path = "/proc/self/fd/" + std::to_string(fd);

    void Hold(const std::uint8_t* data, std::size_t size) {
        if (ftruncate(fd, 0) != 0 || (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))) abort();
    }
};

std::int32_t Int32At(const std::uint8_t* data, std::size_t size, std::size_t fromEnd) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | (fromEnd + i < size ? data[size - 1 - fromEnd - i] : 0);
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Pictures that pass the header check but take long to decode would only slow every run; the
    // check's own limits have tests of their own.
    const auto header =
        display::CheckBmpHeader({data, std::min(size, display::BmpHeadSize)}, static_cast<std::int64_t>(size));
    if (!header.Failed() && header.value > (std::int64_t{4} << 20)) return -1;

    static MemoryFile file;
    file.Hold(data, size);
    display::LoadedPicture picture = display::LoadPicture(file.path);
    if (!picture.value) return 0;
    const int width = picture.value->w, height = picture.value->h;
    const auto sprite =
        std::make_shared<display::SdlSurface>(std::shared_ptr<const SDL_Surface>(std::move(picture.value)));
    static const bool dummyVideo = setenv("SDL_VIDEODRIVER", "dummy", 0) == 0;
    (void)dummyVideo;
    static display::testing::ChainOnScreen screen;
    DirectDrawSurface7& backBuffer = *screen.BackBuffer;

    RECT whole{};
    const std::int32_t x = Int32At(data, size, 0), y = Int32At(data, size, 4);
    const struct {
        std::int32_t x, y;
    } places[] = {{0, 0},
                  {640 - width / 2, 480 - height / 2},
                  {-width / 2, -height / 2},
                  {x, y},
                  {x % 700, y % 500},
                  {INT_MAX, INT_MIN}};
    for (const auto& place : places) backBuffer.BltFast(place.x, place.y, sprite, whole, DDBLTFAST_WAIT);
    RECT part{x % 64, y % 64, Int32At(data, size, 8) % 64, Int32At(data, size, 12) % 64};
    backBuffer.BltFast(x % 640, y % 480, sprite, part, DDBLTFAST_WAIT);
    backBuffer.BltColorFill(part, Int32At(data, size, 16));
    backBuffer.BltColorFill(whole, 0);
    return 0;
}
