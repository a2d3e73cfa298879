// Replays the fuzz target's seed corpus through the same property check, so the property is
// held by every ordinary test run and not only where clang and libFuzzer are at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/SaveJsonFuzzCheck.h"
#include "platform/SaveJson.h"

namespace gatehold::platform::SaveJson {
namespace {

TEST(SaveJsonCorpusTest, EverySeedKeepsTheRoundTripProperty) {
    const std::filesystem::path folder = std::filesystem::path(GATEHOLD_FUZZ_CORPUS) / "save_json";
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    ASSERT_GE(seeds.size(), 12u) << folder;

    for (const auto& seed : seeds) {
        std::ifstream in(seed, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = seed.filename().string();
        EXPECT_EQ(fuzz::CheckSaveJsonRoundTrip(content), "") << name;
        // Seeds named bad-* are there to exercise the error paths; the others must parse.
        const bool expectParse = name.rfind("bad-", 0) != 0;
        const auto result = Parse(content);
        EXPECT_EQ(static_cast<bool>(result), expectParse) << name << ": " << result.error.message;
    }
}

}  // namespace
}  // namespace gatehold::platform::SaveJson
