// Loading pictures: every BMP layout loads with its colours; headers that promise more than the
// file holds, or than a picture may take, are refused before anything is decoded (checked in a
// child process under a memory limit, so that a regression fails instead of exhausting the
// machine); files that are not pictures at all are refused with the error that says why.

#include "platform/display/pictures/picture_file.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/display/directdraw/directdraw_types.h"
#include "platform/display/directdraw/file_statuses.h"
#include "platform/display/objects/sdl_directdraw7.h"
#include "platform/display/pictures/bmp_header.h"
#include "platform/display/testing/bmp_files.h"
#include "platform/display/testing/picture_folder.h"
#include "platform/display/testing/pixels.h"
#include "platform/runtime/program.h"

namespace {

namespace fs = std::filesystem;
using display::BmpHeaderKind;
using display::BmpLayout;
using display::MakeBmp;
using display::testing::PixelAt;
using display::testing::RgbAt;

// The next `count` opens of `path` fail as if a signal had interrupted them.
std::string interruptedPath;
// Counted down by the `open` below; at 0 each call goes through to the system.
int interruptions = 0;

}  // namespace

// A definition of `open` in the program itself is found before the C library's, so the call inside
// LoadPicture lands here. That lets a test make an open fail with EINTR without sending real
// signals.
extern "C" int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    // Compares the text of the path, so opens of other files in the meantime neither fail nor use
    // up the count.
    if (interruptions > 0 && path == interruptedPath) {
        --interruptions;
        errno = EINTR;
        return -1;
    }
    using Open = int (*)(const char*, int, ...);
    // RTLD_NEXT finds the next definition after this one, the C library's; calling `open` by name
    // would come straight back here. Being static, it is looked up once.
    static const auto realOpen = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open"));
    return realOpen(path, flags, mode);
}

namespace {

class PictureFileTest : public testing::Test {
protected:
    display::testing::PictureFolder pictures{"picture_file_test"};
    // Must stay below `pictures`: members are initialised in the order they are declared, and this
    // one reads it.
    const std::string folder = pictures.Path();
};

// Compares red, green and blue separately, so a large error in one channel cannot hide behind the
// others. For 0xFF8000 and 0xF88400 the differences are 7, 4 and 0: near at tolerance 7, not at 5.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0}) {
        // The casts to int come before the subtraction; unsigned values would wrap round when b's
        // channel is the larger.
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

TEST_F(PictureFileTest, PicturesOfEveryLayoutLoadAtTheirSizeWithTheirColours) {
    for (const auto& sample : display::testing::SampleBmps()) {
        const display::LoadedPicture picture = display::LoadPicture(pictures.Write(sample.name, sample.bytes));
        // An ASSERT, since the lines below dereference the surface.
        ASSERT_TRUE(picture.value) << sample.name << ": " << picture.reason;
        EXPECT_EQ(picture.value->w, 9) << sample.name;
        EXPECT_EQ(picture.value->h, 5) << sample.name;
        // Five bits for 0 to 255 make steps of about 8, so colours do not come back exactly. The
        // 16-bit samples hold shortened channels in the file already and get a wider margin.
        const int tolerance = sample.name.starts_with("16_bits") ? 9 : 5;
        for (int y = 0; y < picture.value->h; ++y) {
            for (int x = 0; x < picture.value->w; ++x) {
                const std::uint32_t shown = RgbAt(*picture.value, x, y);
                EXPECT_TRUE(Near(shown, sample.colourAt(x, y), tolerance))
                    << sample.name << " at " << x << "," << y << ": " << std::hex << shown << " for "
                    << sample.colourAt(x, y);
            }
        }
    }
}

// Limits this process's address space to what it uses now plus `budget` bytes.
void LimitMemory(std::int64_t budget) {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    // The first number in statm is the whole address space in pages. RLIMIT_AS counts what is
    // already mapped, so the budget has to be added to it.
    statm >> pages;
    rlimit limit{};
    // The hard limit goes down too, and an ordinary process cannot raise it again: call this only
    // in a child that is about to end.
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + budget);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
}

// 1610612736 bytes. Decoding gigabyte.bmp at 4 bytes a pixel would take 1073741824 and its RGB565
// copy 536870912 more, which together would use up the whole budget.
constexpr std::int64_t MemoryBudget = std::int64_t{1536} << 20;

// Loads `path` as snowman does, in this (child) process under the memory budget: a failure is
// shown in the standard error report, which ends the process with exit status 1.
void LoadAsTheProgramDoes(const std::string& path) {
    LimitMemory(MemoryBudget);
    // The name that opens the error report, which the expected text below begins with.
    rt::SetProgramName("snowman");
    display::SdlDirectDraw7 directDraw;
    rt::Dispatch([&] {
        DDSURFACEDESC2 desc{};
        directDraw.CreateSurfaceFromFile(path, desc);
    });
    // Reached only when the picture loaded: status 0 then fails the test, which expects 1. _Exit
    // skips the destructors and exit handlers that belong to the parent's run.
    std::_Exit(0);
}

std::string Hex(rt::Status status) {
    char text[16];
    // The cast shows a negative status by its bits: -1 becomes 0xFFFFFFFF. The text takes 10
    // characters and the closing zero, within the 16.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(status));
    return text;
}

// The numbers follow from the headers. 4000 x 4000 x 3 bytes are 48000000, against 64 in the file.
// 16384 x 16384 is within both side limits, yet at 4 bytes a pixel it makes 1 GiB, over the 512
// MiB. The compressed claim of 268435456 bytes stands against 42 x 128 = 5376. A top-down file
// stores its height as a negative number, and 2147483648 is the one height whose positive value
// does not fit a signed 32-bit field. Where both sides are too large, the width is the one
// reported.
TEST_F(PictureFileTest, HeadersClaimingMoreThanTheFileHoldsOrAPictureMayTakeAreRefusedBeforeDecoding) {
    const struct {
        const char* name;
        rt::Status status;
        const char* says;
    } cases[] = {
        {"tall.bmp", DDERR_TOOBIGHEIGHT, "claims 1 x 2147483647 pixels: higher than 16384"},
        {"core_header_wide.bmp", DDERR_TOOBIGWIDTH, "claims 65528 x 65528 pixels: wider than 16384"},
        {"huge.bmp", DDERR_TOOBIGWIDTH, "claims 65536 x 65536 pixels"},
        {"gigabyte.bmp", DDERR_TOOBIGSIZE, "claims 16384 x 16384 pixels at 32 bits: more than 512 MiB"},
        {"short_of_data.bmp", display::file_status::InvalidData,
         "claims 4000 x 4000 pixels at 24 bits, which take 48000000 bytes, but holds 64"},
        {"rle_tall.bmp", DDERR_TOOBIGHEIGHT, "claims 4 x 16385 pixels"},
        {"rle_claim.bmp", display::file_status::InvalidData,
         "claims 16384 x 16384 pixels at 8 bits, run-length compressed, which decode to "
         "268435456 bytes, more than 128 times the 42 bytes it holds"},
        {"top_down_tallest.bmp", DDERR_TOOBIGHEIGHT, "claims 1 x 2147483648 pixels"},
        {"no_width.bmp", display::file_status::InvalidData, "claims 0 x 1 pixels: no picture"},
    };
    const auto files = display::testing::ClaimingBmps();
    for (const auto& c : cases) {
        const auto file = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.name == c.name; });
        // A name in the table without a file of that name stops the test here, before the iterator
        // is dereferenced.
        ASSERT_NE(file, files.end()) << c.name;
        const std::string path = pictures.Write(c.name, file->bytes);
        // The child's exit status and its error output are both checked. The text is a regular
        // expression searched for in that output, so an entry may stop early, as the one for
        // huge.bmp does.
        EXPECT_EXIT(LoadAsTheProgramDoes(path), testing::ExitedWithCode(1),
                    "snowman: Run-time error " + std::to_string(c.status) + ": Automation error " + Hex(c.status) +
                        ": DirectDraw7.CreateSurfaceFromFile: the picture " + path + " " + c.says)
            << c.name << ": " << file->bytes.size() << " bytes";
    }
}

// Guards the other side of the limits: a small file may honestly hold a large picture. A row takes
// 10000 / 8 = 1250 bytes, padded to a multiple of 4: (1250 + 3) / 4 * 4 = 1252. The 10000 rows
// make 12520000 bytes in the file and 200000000 as RGB565.
TEST_F(PictureFileTest, AGenuinePictureOf10000By10000PixelsStillLoadsUnderTheSameLimit) {
    // One bit per pixel: a 12.5 MB file; left half white, right half black. One row is drawn,
    // and repeated.
    constexpr int Side = 10000, RowBytes = (Side / 8 + 3) / 4 * 4;
    std::vector<std::uint8_t> bytes =
        MakeBmp({.width = Side, .height = 1, .bitsPerPixel = 1, .palette = {0x000000, 0xFFFFFF}},
                [](int x, int) { return x < Side / 2 ? 1u : 0u; });
    // The only row sits at the very end of the file. It is copied out because inserting into
    // `bytes` may move its memory and leave iterators into it dangling.
    const std::vector<std::uint8_t> row(bytes.end() - RowBytes, bytes.end());
    for (int y = 1; y < Side; ++y) bytes.insert(bytes.end(), row.begin(), row.end());
    // MakeBmp wrote a header for one row; height and file size are set to match the rows added
    // since.
    display::PutLe32(bytes, display::BmpHeightField, Side);
    display::PutLe32(bytes, display::BmpFileSizeField, static_cast<std::uint32_t>(bytes.size()));
    const std::string path = pictures.Write("large.bmp", bytes);
    // The block runs in a child process, so the memory limit does not stay on the other tests. The
    // two pixels checked lie on either side of the colour edge, columns 4999 and 5000, in the last
    // and the first row. The anchored pattern allows no other output.
    EXPECT_EXIT(
        {
            LimitMemory(MemoryBudget);
            const display::LoadedPicture picture = display::LoadPicture(path);
            if (!picture.value) {
                std::fprintf(stderr, "%s\n", picture.reason.c_str());
                // A status of its own, so that a refused picture can be told from wrong pixels,
                // which exit with 0 and another text.
                std::_Exit(2);
            }
            const SDL_Surface& pixels = *picture.value;
            const bool right = pixels.w == 10000 && pixels.h == 10000 && PixelAt(pixels, 4999, 9999) == 0xFFFF &&
                               PixelAt(pixels, 5000, 0) == 0;
            std::fprintf(stderr, "%s\n", right ? "as drawn" : "wrong pixels");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "^as drawn\n$");
}

TEST_F(PictureFileTest, WhatIsNoPictureFileIsRefusedWithTheErrorThatSaysWhy) {
    // A sound picture, used below as if it were a folder: a path that goes on past it gives
    // ENOTDIR.
    const std::string file = pictures.Write("file.bmp", MakeBmp({}, [](int, int) { return 0u; }));
    const std::string folderNamed = folder + "/folder.bmp";
    fs::create_directory(folderNamed);
    const std::string fifo = folder + "/fifo.bmp";
    // Nothing ever writes to this FIFO, so a blocking open for reading would hang the test here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = folder + "/socket.bmp";
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    // Binding is what creates the socket's name in the folder. Opening that name gives ENXIO, so
    // this case fails in `open`, while the FIFO and /dev/null open and are turned away by their
    // file type.
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string loop = folder + "/loop.bmp";
    // Two links that point at each other; a link may be made before its target exists.
    fs::create_symlink(folder + "/other.bmp", loop);
    fs::create_symlink(loop, folder + "/other.bmp");
    const std::string empty = pictures.Write("empty.bmp", {});
    const std::string text = pictures.Write("text.bmp", {'h', 'e', 'l', 'l', 'o'});
    // The name of 300 letters and ".bmp" has 304 bytes, more than the 255 Linux allows for one
    // name. Texts such as "No such file" are the system's own, which FileFailure appends.
    const struct {
        std::string path;
        rt::Status status;
        const char* says;
    } cases[] = {
        {folder + "/missing.bmp", display::file_status::NotFound, "No such file"},
        {file + "/flake.bmp", display::file_status::PathNotFound, "Not a directory"},
        {folderNamed, display::file_status::IsFolder, "is a folder, not a file"},
        {fifo, display::file_status::NotRegularFile, "is not a regular file"},
        {socketPath, display::file_status::NotRegularFile, "No such device or address"},
        {"/dev/null", display::file_status::NotRegularFile, "is not a regular file"},
        {loop, display::file_status::LinkLoop, "Too many levels of symbolic links"},
        {folder + "/" + std::string(300, 'x') + ".bmp", display::file_status::NameTooLong, "File name too long"},
        {empty, display::file_status::InvalidData, "is not a BMP picture"},
        {text, display::file_status::InvalidData, "is not a BMP picture"},
    };
    for (const auto& c : cases) {
        const display::LoadedPicture picture = display::LoadPicture(c.path);
        // EXPECT and not ASSERT: nothing below touches the surface, so one wrong case does not
        // hide the others.
        EXPECT_FALSE(picture.value) << c.path;
        EXPECT_EQ(picture.status, c.status) << c.path << ": " << picture.reason;
        EXPECT_NE(picture.reason.find(c.path), std::string::npos) << picture.reason;
        EXPECT_NE(picture.reason.find(c.says), std::string::npos) << picture.reason;
    }
    close(listening);
}

TEST_F(PictureFileTest, AnOpenInterruptedByASignalIsTriedAgain) {
    const std::string path =
        pictures.Write("flake.bmp", MakeBmp({.width = 3, .height = 2}, [](int, int) { return 0xFFFFFFu; }));
    // Set only after the picture is written, so that no open made while writing uses up an
    // interruption.
    interruptedPath = path;
    interruptions = 2;
    const display::LoadedPicture picture = display::LoadPicture(path);
    // At 0, two opens have failed and a third one reached the system. Without the retry in
    // LoadPicture one interruption would be left over.
    EXPECT_EQ(interruptions, 0) << "both interrupted opens happened";
    ASSERT_TRUE(picture.value) << picture.reason;
    EXPECT_EQ(picture.value->w, 3);
}

}  // namespace
