// The fuzz target over every file of the corpus, in the build's own compiler and sanitizers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

TEST(PictureFuzzTarget, RunsOverEveryFileOfTheCorpus) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PICTURE_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0) << entry.path() << " is skipped by the target";
        ++files;
    }
    EXPECT_GT(files, 20) << "the corpus is there";
}
