/*
 * Covers how the battle pass seasons are loaded, looked up, drawn at random and checked. The base
 * fixture points the config root at a temporary folder and writes small season files there; the
 * derived one starts from a copy of the shipped files and puts in faults. The look-ups are static
 * and answer from the loaded asset, so every change of the file or of the root has to be followed
 * by a Reload. Some rules are reported at load, the others by Validate.
 */
#include "progression/battlepass/BattlePassAsset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "tests/platform/TempFolder.h"
#include "platform/engine/Resources.h"
#include "tests/support/Capture.h"
#include "tests/support/TestEnvironment.h"

namespace gatehold {
namespace {

class BattlePassAssetTest : public ::testing::Test {
protected:
    // The folder has to exist before a file is put into it, and the root has to be set before the
    // first Reload, which would otherwise read another folder.
    void SetUp() override {
        std::filesystem::create_directories(config_ / "GameAssets");
        platform::Resources::SetConfigRoot(config_.Path().string());
    }
    // Takes the season objects separated by commas. An empty string gives an empty list, which is
    // still a valid document.
    void WriteSeasons(const std::string& seasons) {
        test::Put(config_ / "GameAssets/BattlePassAsset.json", R"({"seasons":[)" + seasons + "]}");
        BattlePassAsset::Reload();
    }
    // How often each season id is drawn after `current` in 300 draws of one seeded stream.
    static std::map<int32_t, int> Draws(int32_t current) {
        // A fixed seed makes the counts the same on each run, so the limits in the tests cannot
        // fail by chance.
        platform::Random rng(17);
        std::map<int32_t, int> counts;
        for (int i = 0; i < 300; ++i) {
            const BattlePassSeasonConfig* season = BattlePassAsset::RandomSeason(current, rng);
            // A missing season is counted under -999, an id none of the test seasons has, so it
            // shows up as an extra key instead of ending in a null access.
            counts[season ? season->id : -999]++;
        }
        return counts;
    }

    test::TempFolder config_;
};

// Fields are spread over the seasons on purpose: the stat id is on season 2 and the name on season
// 3, so a look-up that returns the wrong season is noticed.
constexpr const char* kThree =
    R"({"id":1,"seasonDays":30},{"id":2,"seasonDays":14,"requireStatId":1012},{"id":3,"name":"Short","seasonDays":7})";

// Two seasons remain after 2 is left out, so about 150 of the 300 draws fall on each, and more
// than 100 leaves room for chance.
TEST_F(BattlePassAssetTest, TheNextSeasonIsNeverTheCurrentOne) {
    WriteSeasons(kThree);
    const auto counts = Draws(2);
    EXPECT_EQ(counts.count(2), 0u);
    EXPECT_GT(counts.at(1), 100);
    EXPECT_GT(counts.at(3), 100);
}

// Neither -1 nor 99 is the id of a season, so nothing is left out. Three candidates share 300
// draws, about 100 each, and the limit is 60.
TEST_F(BattlePassAssetTest, AfterAnUnknownSeasonAnySeasonCanFollow) {
    WriteSeasons(kThree);
    for (const int32_t current : {-1, 99}) {
        const auto counts = Draws(current);
        // Exactly three keys also proves that no draw came back without a season.
        EXPECT_EQ(counts.size(), 3u) << current;
        for (const auto& [id, n] : counts) EXPECT_GT(n, 60) << id;
    }
}

// Leaving out the current season would leave no candidate here, so the single season has to be
// allowed to repeat.
TEST_F(BattlePassAssetTest, TheOnlySeasonFollowsItself) {
    WriteSeasons(R"({"id":5,"seasonDays":30})");
    EXPECT_EQ(Draws(5), (std::map<int32_t, int>{{5, 300}}));
    platform::Random rng(3);
    // The first number of a stream seeded with 3. A second stream with the same seed must still
    // give this number after RandomSeason, which shows that the call took nothing from it.
    const uint64_t before = rng.NextUInt64();
    platform::Random same(3);
    BattlePassAsset::RandomSeason(5, same);
    EXPECT_EQ(same.NextUInt64(), before) << "no draw is spent on a single season";
}

// Two different states with the same answer: an asset that loads with no seasons, and no asset
// file at all. Callers get null in both and have to check for it.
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

// Lengths of 0 and 4000 days are outside the accepted range and 30 is inside it. The second season
// repeats id 1, which makes three problems in all.
TEST_F(BattlePassAssetTest, RepeatedIdsAndSeasonsOutsideTheDatableLengthsAreReported) {
    test::LogRecorder log;
    const std::string ladder = R"("battlePassLevels":[{"level":1,"requireValue":5}])";
    WriteSeasons(R"({"id":1,"seasonDays":0,)" + ladder + R"(},{"id":1,"seasonDays":30,)" + ladder +
                 R"(},{"id":2,"seasonDays":4000,)" + ladder + "}");
    std::vector<std::string> problems;
    // Keeps only lines about a season's length or its own id. The pattern ").id:" matches directly
    // after the "(id 1)" label, so the ids of bundles deeper in a season are not picked up.
    for (const std::string& line : BattlePassAsset::Ins()->Validate())
        if (line.find(".seasonDays") != std::string::npos || line.find(").id:") != std::string::npos) problems.push_back(line);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("seasons[0] (id 1).seasonDays: 0"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("seasons[1] (id 1).id: repeats"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("seasons[2] (id 2).seasonDays: 4000"), std::string::npos) << problems[2];
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "BattlePassAsset.json: seasons["), 3) << "logged at load";
    // Reporting does not drop or merge seasons; both with id 1 are still in the list.
    EXPECT_EQ(BattlePassAsset::Ins()->seasons.size(), 3u) << "all kept";
}

// The shipped content with one fault put in: the check names the record and field.
class BattlePassContentCheckTest : public BattlePassAssetTest {
protected:
    // The base creates the folder the files are copied into. All shipped files are copied, not
    // just this asset, because the check looks up stats in the game definitions too.
    void SetUp() override {
        BattlePassAssetTest::SetUp();
        const std::filesystem::path shipped = std::filesystem::path(GATEHOLD_CONFIG_DIR) / "GameAssets";
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            std::filesystem::copy_file(entry.path(), config_ / "GameAssets" / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        // The ordered JSON type keeps the keys in the order of the file when the edited asset is
        // written back.
        asset_ = nlohmann::ordered_json::parse(platform::FileSystem::ReadFile(shipped / "BattlePassAsset.json").value());
    }
    // Writes the asset, reloads it and returns what Validate finds. If it does not load, the
    // made-up line "did not load" stands in, so the test fails on a readable message instead of a
    // null access.
    std::vector<std::string> ProblemsOf(const nlohmann::ordered_json& asset) {
        test::Put(config_ / "GameAssets/BattlePassAsset.json", asset.dump());
        test::LogRecorder log;
        BattlePassAsset::Reload();
        return BattlePassAsset::Ins() ? BattlePassAsset::Ins()->Validate() : std::vector<std::string>{"did not load"};
    }

public:
    // Public: the table's edits reach them.
    nlohmann::ordered_json& Levels(int season) { return asset_["seasons"][season]["battlePassLevels"]; }

    // The working copy that edits change. Levels returns a reference into it, so a change made
    // there is part of the next dump.
    nlohmann::ordered_json asset_;
};

TEST_F(BattlePassContentCheckTest, EachBrokenRuleIsReportedAtItsRecord) {
    // The unedited asset must report nothing. Without this the single problem expected in each
    // case could not be put down to its edit.
    ASSERT_EQ(ProblemsOf(asset_), std::vector<std::string>{});
    using Edit = std::function<void(BattlePassContentCheckTest&)>;
    struct Case {
        const char* what;
        Edit edit;
        std::string problem;
    };
    const std::string s0 = "seasons[0] (id 1)";
    const std::string s1 = "seasons[1] (id 2)";
    // List indexes start at 0 and levels at 1, so entry 4 should hold level 5. Setting it to 6
    // gives one problem and not a chain, because the entry after it is measured against its own
    // place and still fits.
    const Case cases[] = {
        {"a gap in the levels", [](auto& t) { t.Levels(0)[4]["level"] = 6; },
         s0 + ".battlePassLevels[4].level: 6 where level 5 belongs"},
        {"a repeated level", [](auto& t) { t.Levels(1)[2]["level"] = 2; },
         s1 + ".battlePassLevels[2].level: 2 where level 3 belongs"},
        {"no rows", [](auto& t) { t.Levels(1) = nlohmann::ordered_json::array(); },
         s1 + ".battlePassLevels: empty"},
        {"a level that costs nothing", [](auto& t) { t.Levels(0)[0]["requireValue"] = 0; },
         s0 + ".battlePassLevels[0].requireValue: 0: a level costs 1 or more"},
        {"a bundle id repeated in its season", [](auto& t) { t.Levels(0)[3]["paidReward"]["id"] = t.Levels(0)[3]["reward"]["id"]; },
         s0 + ".battlePassLevels[3].paidReward.id: 100041 is an earlier bundle's id"},
        {"a bundle id repeated across seasons", [](auto& t) { t.Levels(1)[0]["reward"]["id"] = 100011; },
         s1 + ".battlePassLevels[0].reward.id: 100011 is an earlier bundle's id"},
        {"a bundle paying an unknown currency",
         [](auto& t) { t.Levels(0)[0]["reward"]["currencies"][0]["contentId"] = 99; },
         s0 + ".battlePassLevels[0].reward.currencies[0].contentId"},
        {"a bundle granting nothing", [](auto& t) {
             // A bundle counts as empty when none of its four lists holds anything, so all of them
             // are cleared. Index 29 is the last of the 30 rows.
             auto& bundle = t.Levels(1)[29]["paidReward"];
             for (const char* list : {"chests", "currencies", "items", "stats"}) bundle[list] = nlohmann::ordered_json::array();
         },
         s1 + ".battlePassLevels[29].paidReward: empty"},
        {"a stat the definitions lack", [](auto& t) { t.asset_["seasons"][1]["requireStatId"] = 4242; },
         s1 + ".requireStatId: no user stat of GameAssets/GameDefinitionAsset.json has the id 4242"},
    };
    // Kept aside so that each case starts from the unbroken content; otherwise the faults would
    // add up and the single-problem assertion would fail from the second case on.
    const nlohmann::ordered_json sound = asset_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asset_ = sound;
        c.edit(*this);
        const auto problems = ProblemsOf(asset_);
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        // Looks for the text within the line, since a case may give only its beginning, as the one
        // for the unknown currency does.
        EXPECT_NE(problems[0].find("GameAssets/BattlePassAsset.json: " + c.problem), std::string::npos) << problems[0];
    }
}

// Two faults of different kinds go in: a level out of place, and a stat the definitions lack.
// Loading warns about the first alone, and Validate lists both. The stat needs a second asset to
// judge, which a load does not bring in.
TEST_F(BattlePassContentCheckTest, TheShapeOfTheLadderIsReportedAtLoadAndTheRestOnlyByTheCheck) {
    Levels(0)[1]["level"] = 7;
    asset_["seasons"][0]["requireStatId"] = 4242;
    test::Put(config_ / "GameAssets/BattlePassAsset.json", asset_.dump());
    test::LogRecorder log;
    BattlePassAsset::Reload();
    ASSERT_NE(BattlePassAsset::Ins(), nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "BattlePassAsset.json: seasons[0] (id 1).battlePassLevels[1].level"), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "requireStatId"), 0) << "the definitions are not loaded for it";
    EXPECT_EQ(BattlePassAsset::Ins()->Validate().size(), 2u);
}

// A miss has its own answer per look-up: 0 for a cost, -1 for a stat id and an empty text for a
// description. A cost of 0 cannot be mistaken for a real one, as the check demands 1 or more.
TEST_F(BattlePassAssetTest, TheLookUpsAnswerForASeasonAndARowOrSayThereIsNone) {
    WriteSeasons(R"({"id":4,"requireStatId":1012,"requireDescription":"{0} to go","battlePassLevels":[{"level":1,"requireValue":15},{"level":2,"requireValue":20}]})");
    EXPECT_EQ(BattlePassAsset::FindRequireValue(4, 2), 20);
    EXPECT_EQ(BattlePassAsset::FindRequireValue(4, 3), 0);
    EXPECT_EQ(BattlePassAsset::FindRequireValue(5, 1), 0);
    EXPECT_EQ(BattlePassAsset::FindRequireId(4), 1012);
    EXPECT_EQ(BattlePassAsset::FindRequireId(5), -1);
    EXPECT_EQ(BattlePassAsset::FindRequireDescription(4), "{0} to go");
    EXPECT_EQ(BattlePassAsset::FindRequireDescription(5), "");
}

TEST_F(BattlePassAssetTest, LoadingTheLaddersDrawsNothingFromTheGamesRandomStream) {
    // Every row made by the reader would otherwise draw two bundle ids it then overwrites, and a
    // longer ladder would change every seeded match after it.
    platform::Random::Default().Seed(11);
    // The first number a stream seeded with 11 gives. It comes from a separate generator, so the
    // default stream is still at its start when the asset is loaded.
    const uint64_t untouched = platform::Random(11).NextUInt64();
    // The shipped file is used for its full ladders: a draw made per row would move the stream
    // many times.
    platform::Resources::SetConfigRoot(GATEHOLD_CONFIG_DIR);
    BattlePassAsset::Reload();
    ASSERT_NE(BattlePassAsset::Ins(), nullptr);
    EXPECT_EQ(platform::Random::Default().NextUInt64(), untouched);
}

TEST_F(BattlePassAssetTest, TheShippedSeasonsLoadClean) {
    platform::Resources::SetConfigRoot(GATEHOLD_CONFIG_DIR);
    BattlePassAsset::Reload();
    ASSERT_NE(BattlePassAsset::Ins(), nullptr);
    // Checked before the loop, which would pass without testing anything if the list were empty.
    EXPECT_FALSE(BattlePassAsset::Ins()->seasons.empty());
    EXPECT_EQ(BattlePassAsset::Ins()->Validate(), std::vector<std::string>{});
    // A first autoplayed match (some twenty kills) passes the first level of either season.
    for (const BattlePassSeasonConfig& season : BattlePassAsset::Ins()->seasons) {
        // The ladder length, the stat and the first cost are written out, so a change to any of
        // them in the shipped content has to be made here as well.
        EXPECT_EQ(season.MaxLevel(), 30) << season.id;
        EXPECT_EQ(season.requireStatId, 1012) << season.id;
        EXPECT_EQ(season.Find(1)->requireValue, 15) << season.id;
    }
}

}  // namespace
}  // namespace gatehold
