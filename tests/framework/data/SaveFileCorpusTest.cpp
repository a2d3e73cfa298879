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
#include "tests/support/Corpus.h"

namespace gatehold {
namespace {

TEST(SaveFileCorpusTest, EverySeedIsRefusedOrReadAndKeptAsItWas) {
    const std::filesystem::path folder = std::filesystem::path(GATEHOLD_FUZZ_CORPUS) / "save_file";
    const auto seeds = test::ReadCorpus(folder);
    ASSERT_GE(seeds.size(), 10u) << folder;
    int read = 0;
    for (const auto& [name, content] : seeds) {
        EXPECT_EQ(fuzz::CheckSaveFileRead(content), "") << name;
        std::string error;
        read += SaveFileCodec::Decode(content, fuzz::kFuzzPassword, error) ? 1 : 0;
    }
    // The corpus must reach past the envelope, or the fuzzer starts blind.
    EXPECT_GE(read, 6);
}

}  // namespace
}  // namespace gatehold
