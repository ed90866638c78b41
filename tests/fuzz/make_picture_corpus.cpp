// Writes the fuzzing corpus into the folder given: our own BMP files of every layout, and the
// ones whose headers claim what they cannot hold.

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/display/testing/bmp_files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& sample : display::testing::SampleBmps())
        display::testing::WriteFile(folder / sample.name, sample.bytes);
    for (const auto& file : display::testing::ClaimingBmps())
        display::testing::WriteFile(folder / file.name, file.bytes);
    return 0;
}
