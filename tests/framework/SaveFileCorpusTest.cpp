// Replays the save-file fuzz target's seed corpus through the same property check, so that it
// holds in every ordinary test run and not only where clang and libFuzzer are at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/SaveFileFuzzCheck.h"

namespace gatehold {
namespace {

TEST(SaveFileCorpusTest, EverySeedIsRefusedOrReadAndKeptAsItWas) {
    const std::filesystem::path folder = std::filesystem::path(GATEHOLD_FUZZ_CORPUS) / "save_file";
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    ASSERT_GE(seeds.size(), 10u) << folder;
    int read = 0;
    for (const auto& seed : seeds) {
        std::ifstream in(seed, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(fuzz::CheckSaveFileRead(content), "") << seed.filename();
        std::string error;
        read += SaveFileCodec::Decode(content, fuzz::kFuzzPassword, error) ? 1 : 0;
    }
    // The corpus must reach past the envelope, or the fuzzer starts blind.
    EXPECT_GE(read, 6);
}

}  // namespace
}  // namespace gatehold
