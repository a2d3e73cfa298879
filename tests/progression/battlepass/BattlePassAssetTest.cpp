#include "progression/battlepass/BattlePassAsset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/Random.h"
#include "tests/platform/TempFolder.h"
#include "platform/engine/Resources.h"
#include "tests/support/Capture.h"
#include "tests/support/TestEnvironment.h"

namespace gatehold {
namespace {

class BattlePassAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(config_ / "GameAssets");
        platform::Resources::SetConfigRoot(config_.Path().string());
    }
    void WriteSeasons(const std::string& seasons) {
        test::Put(config_ / "GameAssets/BattlePassAsset.json", R"({"seasons":[)" + seasons + "]}");
        BattlePassAsset::Reload();
    }
    // How often each season id is drawn after `current` in 300 draws of one seeded stream.
    static std::map<int32_t, int> Draws(int32_t current) {
        platform::Random rng(17);
        std::map<int32_t, int> counts;
        for (int i = 0; i < 300; ++i) {
            const BattlePassSeasonConfig* season = BattlePassAsset::RandomSeason(current, rng);
            counts[season ? season->id : -999]++;
        }
        return counts;
    }

    test::TempFolder config_;
};

constexpr const char* kThree =
    R"({"id":1,"seasonDays":30},{"id":2,"seasonDays":14,"requireStatId":1012},{"id":3,"name":"Short","seasonDays":7})";

TEST_F(BattlePassAssetTest, TheNextSeasonIsNeverTheCurrentOne) {
    WriteSeasons(kThree);
    const auto counts = Draws(2);
    EXPECT_EQ(counts.count(2), 0u);
    EXPECT_GT(counts.at(1), 100);
    EXPECT_GT(counts.at(3), 100);
}

TEST_F(BattlePassAssetTest, AfterAnUnknownSeasonAnySeasonCanFollow) {
    WriteSeasons(kThree);
    for (const int32_t current : {-1, 99}) {
        const auto counts = Draws(current);
        EXPECT_EQ(counts.size(), 3u) << current;
        for (const auto& [id, n] : counts) EXPECT_GT(n, 60) << id;
    }
}

TEST_F(BattlePassAssetTest, TheOnlySeasonFollowsItself) {
    WriteSeasons(R"({"id":5,"seasonDays":30})");
    EXPECT_EQ(Draws(5), (std::map<int32_t, int>{{5, 300}}));
    platform::Random rng(3);
    const uint64_t before = rng.NextUInt64();
    platform::Random same(3);
    BattlePassAsset::RandomSeason(5, same);
    EXPECT_EQ(same.NextUInt64(), before) << "no draw is spent on a single season";
}

TEST_F(BattlePassAssetTest, WithoutSeasonsOrWithoutTheAssetThereIsNone) {
    WriteSeasons("");
    EXPECT_EQ(BattlePassAsset::RandomSeason(-1), nullptr);
    std::filesystem::remove(config_ / "GameAssets/BattlePassAsset.json");
    test::LogRecorder log;
    BattlePassAsset::Reload();
    EXPECT_EQ(BattlePassAsset::RandomSeason(-1), nullptr);
    EXPECT_EQ(BattlePassAsset::Find(1), nullptr);
}

TEST_F(BattlePassAssetTest, FindGivesTheSeasonOfAnId) {
    WriteSeasons(kThree);
    ASSERT_NE(BattlePassAsset::Find(3), nullptr);
    EXPECT_EQ(BattlePassAsset::Find(3)->name, "Short");
    EXPECT_EQ(BattlePassAsset::Find(3)->seasonDays, 7);
    EXPECT_EQ(BattlePassAsset::Find(2)->requireStatId, 1012);
    EXPECT_EQ(BattlePassAsset::Find(4), nullptr);
}

TEST_F(BattlePassAssetTest, RepeatedIdsAndSeasonsOutsideTheDatableLengthsAreReported) {
    test::LogRecorder log;
    WriteSeasons(R"({"id":1,"seasonDays":0},{"id":1,"seasonDays":30},{"id":2,"seasonDays":4000})");
    const auto problems = BattlePassAsset::Ins()->Validate();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("seasons[0] (id 1).seasonDays: 0"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("seasons[1] (id 1).id: repeats"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("seasons[2] (id 2).seasonDays: 4000"), std::string::npos) << problems[2];
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "BattlePassAsset.json: seasons["), 3) << "logged at load";
    EXPECT_EQ(BattlePassAsset::Ins()->seasons.size(), 3u) << "all kept";
}

TEST_F(BattlePassAssetTest, TheShippedSeasonsLoadClean) {
    platform::Resources::SetConfigRoot(GATEHOLD_CONFIG_DIR);
    BattlePassAsset::Reload();
    ASSERT_NE(BattlePassAsset::Ins(), nullptr);
    EXPECT_FALSE(BattlePassAsset::Ins()->seasons.empty());
    EXPECT_TRUE(BattlePassAsset::Ins()->Validate().empty());
}

}  // namespace
}  // namespace gatehold
