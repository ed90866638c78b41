#include "directx8_services/new_guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <unordered_set>

namespace dx8 {
namespace {

TEST(NewGuidText, ManyAreDistinctRandomUuidsInRegistryForm) {
    // Version 4 in the first digit of the third group, variant 1 (8, 9, A or B) in the fourth.
    const std::regex registryForm("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
    constexpr int Count = 20000;
    std::unordered_set<std::string> seen;
    int bitsSet[32] = {};
    for (int i = 0; i < Count; ++i) {
        const std::string guid = NewGuidText();
        ASSERT_TRUE(std::regex_match(guid, registryForm)) << guid;
        seen.insert(guid);
        // The first eight digits are all random: each of their bits is set about half the time.
        const unsigned long firstGroup = std::stoul(guid.substr(1, 8), nullptr, 16);
        for (int bit = 0; bit < 32; ++bit) bitsSet[bit] += (firstGroup >> bit) & 1;
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(Count));
    for (int bit = 0; bit < 32; ++bit) {
        EXPECT_GT(bitsSet[bit], Count * 45 / 100) << "bit " << bit;
        EXPECT_LT(bitsSet[bit], Count * 55 / 100) << "bit " << bit;
    }
}

}  // namespace
}  // namespace dx8
