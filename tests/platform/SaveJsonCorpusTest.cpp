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
#include "tests/support/Corpus.h"
#include "platform/SaveJson.h"

namespace gatehold::platform::SaveJson {
namespace {

TEST(SaveJsonCorpusTest, EverySeedKeepsTheRoundTripProperty) {
    const std::filesystem::path folder = std::filesystem::path(GATEHOLD_FUZZ_CORPUS) / "save_json";
    const auto seeds = test::ReadCorpus(folder);
    ASSERT_GE(seeds.size(), 12u) << folder;

    for (const auto& [name, content] : seeds) {
        EXPECT_EQ(fuzz::CheckSaveJsonRoundTrip(content), "") << name;
        // Seeds named bad-* are there to exercise the error paths; the others must parse.
        const bool expectParse = name.rfind("bad-", 0) != 0;
        const auto result = Parse(content);
        EXPECT_EQ(static_cast<bool>(result), expectParse) << name << ": " << result.error.message;
    }
}

}  // namespace
}  // namespace gatehold::platform::SaveJson
