// Replays the save-block fuzz target's seed corpus through the same property check, so that it
// holds in every ordinary test run and not only where clang and libFuzzer are at hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "fuzz/SaveBlockFuzzCheck.h"
#include "tests/support/Corpus.h"

namespace gatehold {
namespace {

TEST(SaveBlockCorpusTest, EverySeedIsRefusedOrReadIntoItsBlockAndKeptAsItWas) {
    const std::filesystem::path folder = std::filesystem::path(GATEHOLD_FUZZ_CORPUS) / "save_block";
    const auto seeds = test::ReadCorpus(folder);
    ASSERT_GE(seeds.size(), fuzz::kFuzzedBlockCount) << folder;
    std::set<std::string> read;
    for (const auto& [name, content] : seeds) {
        EXPECT_EQ(fuzz::CheckSaveBlockRead(content), "") << name;
        if (content.empty()) continue;
        // The corpus must reach every block's reader with a text it accepts, or the fuzzer starts blind.
        auto parsed = platform::SaveJson::Parse(content.substr(1));
        if (!parsed.value) continue;
        auto block = fuzz::MakeFuzzedBlock(static_cast<unsigned char>(content.front()));
        bool fits = false;
        fuzz::ReadBlock(*block, *parsed.value, fits);
        if (fits) read.insert(block->BlockTypeName());
    }
    EXPECT_EQ(read.size(), fuzz::kFuzzedBlockCount);
}

}  // namespace
}  // namespace gatehold
