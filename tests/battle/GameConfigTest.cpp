/*
 * Tests how GameConfig is read from JSON, how its lookups answer inside and outside their tables,
 * and what its validation reports. Most tests build a JSON value in memory, turn it into a config
 * through Read and query that local object. The tests on the GameConfigAsset fixture write asset
 * files first and then go through GameConfig::Ins() or ContentCheck, which covers loading, logging
 * and reporting. The validation tables start from SoundConfig and break one thing at a time, so
 * they hold only as long as SoundConfig itself has no problem.
 */
#include "battle/GameConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ContentCheck.h"
#include "tests/framework/DefinitionAssetFolder.h"
#include "framework/items/ItemDetail.h"
#include "platform/JsonVisit.h"

// GCC 12 reports string concatenations with a literal as overlapping copies (its bug 105651).
#pragma GCC diagnostic ignored "-Wrestrict"

namespace gatehold {
namespace {

using nlohmann::json;
using platform::LogLevel;

// The smallest asset that a match can run on: every lookup has rows, waves are numbered 1..2.
json SoundConfig() {
    // All four rarities get a row, and each row has one class step, because validation refuses a
    // missing rarity as well as an empty step list.
    json rarities = json::array();
    for (const char* rarity : {"Common", "Rare", "Unique", "Legend"})
        rarities.push_back({{"rarity", rarity}, {"upClassConfig", json::array({{{"clazz", 2}, {"cardRequired", 4}}})}});
    // One mode value serves PVP and Coop alike. Its first wave has two mob groups, exactly the
    // deskSize of 2 below, so one more group is enough to break the PVP limit.
    json mode = {{"fakeWaveFromIdx", 1},
                 {"waves",
                  json::array({{{"wave", 1}, {"mobGroups", json::array({{{"heroId", 101}, {"amount", 3}}, {{"heroId", 101}, {"amount", 2}}})}},
                               {{"wave", 2}, {"mobGroups", json::array({{{"heroId", 101}, {"amount", 4}}})}}})},
                 {"fakeBossFromId", 1},
                 // A hero of the shipped content, at a grade the stars below have.
                 {"miniBossConfigs", json::array({{{"heroId", 101}, {"star", 1}}})}};
    // nlohmann::json turns a braced list of pairs that start with a string into an object, so the
    // lists of rows are spelled json::array to remain arrays. The mode is copied into both
    // members, so a test can edit pvpMode without touching coopMode.
    return {{"deskSize", 2},
            {"coopMaxPlayTime", 5},
            {"coopRefreshMinutes", 60},
            {"rankConfigs", json::array({{{"id", 1}, {"name", "Bronze 1-1"}, {"rank", 1}, {"trophy", 0}},
                                         {{"id", 2}, {"name", "Bronze 1-2"}, {"rank", 2}, {"trophy", 100}}})},
            {"bossConfigs", json::array({{{"id", 1}, {"name", "Dragon"}, {"template", "Battle/Dragon"}, {"baseHeal", 1000}, {"speed", 1.5}},
                                         {{"id", 2}, {"name", "Snake"}, {"template", "Battle/Snake"}, {"baseHeal", 800}, {"speed", 2}}})},
            {"stars", json::array({{{"star", 1}}, {{"star", 2}, {"multiplyValue", 2.5}}})},
            {"heroLevels", json::array({{{"level", 1}, {"cost", 0}}, {{"level", 2}, {"cost", 50}}})},
            {"rarityConfigs", rarities},
            {"pvpMode", mode},
            {"coopMode", mode}};
}

// Fills a default-constructed config, so members absent from the JSON keep their defaults. The
// file name passed along becomes the start of the path in read errors. Nothing is validated here:
// a test that wants the problems calls Validate on the result.
GameConfig Read(const json& j) {
    GameConfig config;
    platform::ReadJson(j, config, GameConfig::kFile);
    return config;
}

// An empty object sets no member, so what is read back are the defaults of the config and its two
// modes. Changing a default changes what an asset that omits the member means, and has to be
// matched here.
TEST(GameConfigFields, DefaultsAreTheFreshRecordsValues) {
    const GameConfig c = Read(json::object());
    EXPECT_EQ(c.deskSize, 10);
    EXPECT_EQ(c.mergeSize, 3);
    EXPECT_EQ(c.initGold, 50);
    EXPECT_EQ(c.maxGold, 100);
    EXPECT_EQ(c.initSlot, 10);
    EXPECT_EQ(c.shuffleCost, 5);
    EXPECT_FLOAT_EQ(c.revenueInterval, 5.0f);
    EXPECT_EQ(c.pvpTime, 120);
    EXPECT_EQ(c.mobGold, 2);
    EXPECT_EQ(c.minActionSave, 7);
    EXPECT_FLOAT_EQ(c.botActionInterval, 2.0f);
    EXPECT_FLOAT_EQ(c.armorDelta, 0.01f);
    EXPECT_FLOAT_EQ(c.giftProbability, 0.5f);
    EXPECT_FALSE(c.autoMerge);
    EXPECT_EQ(c.defaultMapSkin, 0);
    EXPECT_EQ(c.pvpMode.fakeWaveFromIdx, 5);
    EXPECT_FLOAT_EQ(c.pvpMode.additionMobRatio, 0.1f);
    EXPECT_EQ(c.coopMode.addCardAfterWave, 40);
    EXPECT_TRUE(c.rankConfigs.empty());

    // The row types are built directly, since an empty config has no rows in which to see their
    // defaults.
    const StarConfig star;
    EXPECT_EQ(star.star, 1);
    EXPECT_EQ(star.colorB, platform::Color::White());
    const MiniBossConfig boss;
    EXPECT_EQ(boss.star, 5);
    EXPECT_EQ(boss.heal, 2000);
    EXPECT_EQ(HeroLevelConfig{}.cost, 50);
    EXPECT_FLOAT_EQ(WaveConfig{}.spawnDelay, 2.0f);
    EXPECT_EQ(BossConfig{}.gold, 100);
    const RankConfig rank;
    EXPECT_EQ(rank.point, 20);
    EXPECT_EQ(rank.chestId, -1);
    EXPECT_EQ(rank.minActionSave, 10);
}

// Covers the member kinds that need more than a plain copy: asset references, colours, nested
// modes, lists of rows and an enum given by name.
TEST(GameConfigFields, ReadsNestedRowsByMemberName) {
    const GameConfig c = Read({{"autoMerge", true},
                               {"redTeamHealBar", "UI/RedBar"},
                               {"heroMobTemplate", "Battle/HeroMob"},
                               {"stars", json::array({{{"star", 3}, {"colorB", {0.5, 0.25, 0}}}})},
                               {"bossConfigs", json::array({{{"id", 9}, {"name", "Egg"}, {"template", "Battle/Egg"}}})},
                               {"coopMode", {{"addCardAfterWave", 12}, {"fakeHealMultiply", 2}}},
                               {"rarityConfigs", json::array({{{"rarity", "Legend"}, {"powerFactor", 4}}})}});
    EXPECT_TRUE(c.autoMerge);
    // A reference is written in JSON as a bare string, which ends up in its path.
    EXPECT_EQ(c.redTeamHealBar.path, "UI/RedBar");
    EXPECT_EQ(c.heroMobTemplate.path, "Battle/HeroMob");
    // Three colour components are enough: the missing alpha becomes 1, so the colour is opaque.
    EXPECT_EQ(c.stars.at(0).colorB, platform::Color(0.5f, 0.25f, 0, 1));
    // The JSON member is called template, a reserved word in C++, so the field it fills has
    // another name.
    EXPECT_EQ(c.bossConfigs.at(0).bossTemplate.path, "Battle/Egg");
    EXPECT_EQ(c.coopMode.addCardAfterWave, 12);
    EXPECT_FLOAT_EQ(c.coopMode.fakeHealMultiply, 2);
    EXPECT_EQ(c.rarityConfigs.at(0).rarity, Rarity::Legend);
}

TEST(GameConfigFields, UnknownMembersAndBadValuesNameWhereTheyAre) {
    // The inner catch compares the text and then rethrows, so that EXPECT_THROW still sees the
    // exception and checks its type. If Read threw nothing, the catch would be skipped and
    // EXPECT_THROW itself would fail.
    EXPECT_THROW(
        {
            try {
                Read({{"pvpMode", {{"waves", json::array({{{"wave", 1}, {"groups", 3}}})}}}});
            } catch (const platform::JsonReadError& e) {
                // The path leads from the file through member names and zero-based indices to the
                // offending member. An unknown member is an error and is not skipped, so a
                // misspelt name cannot quietly leave a default in place.
                EXPECT_STREQ(e.what(), "GameAssets/GameConfig.json.pvpMode.waves[0].groups: unknown member");
                throw;
            }
        },
        platform::JsonReadError);
    // A rarity name outside the enum is refused while reading, so it never gets as far as
    // Validate.
    EXPECT_THROW(Read({{"rarityConfigs", json::array({{{"rarity", "Epic"}}})}}), platform::JsonReadError);
}

// A grade is matched exactly: star 3 is past the two rows and gives null, with no fallback to the
// last row. MaxStar is 2 here and 0 for an empty table.
TEST(GameConfigLookups, StarsByGrade) {
    const GameConfig c = Read(SoundConfig());
    EXPECT_EQ(c.MaxStar(), 2);
    ASSERT_NE(c.FindStarConfig(2), nullptr);
    EXPECT_FLOAT_EQ(c.FindStarConfig(2)->multiplyValue, 2.5f);
    EXPECT_EQ(c.FindStarConfig(3), nullptr);
    EXPECT_EQ(Read(json::object()).MaxStar(), 0);
}

// A level with its own row gets that row's cost, and a level without one gets the cost of the last
// row. That holds below the table too: level 0 costs 90, just as levels 4 and 100 do.
TEST(GameConfigLookups, LevelUpCostFallsBackToTheLastRow) {
    const GameConfig c = Read({{"heroLevels", json::array({{{"level", 1}, {"cost", 0}},
                                                            {{"level", 2}, {"cost", 40}},
                                                            {{"level", 3}, {"cost", 90}}})}});
    struct Case {
        int32_t level;
        int32_t cost;
    };
    // The expected cost is wrapped in an optional because 0 is a real answer: level 1 costs 0,
    // which must stay distinct from finding no cost.
    for (const Case& k : {Case{1, 0}, Case{2, 40}, Case{3, 90}, Case{4, 90}, Case{100, 90}, Case{0, 90}})
        EXPECT_EQ(c.FindLevelUpCost(k.level), std::optional<int32_t>(k.cost)) << "level " << k.level;
}

// With no rows there is nothing to fall back to, so even the lookups that otherwise always settle
// on some row give null or nullopt. Callers have to test the result before using it.
TEST(GameConfigLookups, EmptyTablesAnswerNoneInsteadOfFailing) {
    const GameConfig c = Read(json::object());
    EXPECT_EQ(c.FindLevelUpCost(1), std::nullopt);
    EXPECT_EQ(c.FindRankByTrophy(0), nullptr);
    EXPECT_EQ(c.FindRankByTrophy(-10), nullptr);
    EXPECT_EQ(c.FindRankByDeckPower(0), nullptr);
    EXPECT_EQ(c.FindRank(1), nullptr);
    EXPECT_EQ(c.FindStarConfig(1), nullptr);
    EXPECT_EQ(c.FindRarity(Rarity::Common), nullptr);
    EXPECT_EQ(c.FindUpClassConfig(Rarity::Common, 1), nullptr);
    EXPECT_EQ(c.pvpMode.FindWave(1), nullptr);
    EXPECT_EQ(c.pvpMode.FindWave(30), nullptr);
    EXPECT_EQ(c.coopMode.FindMiniBoss(1), nullptr);
    EXPECT_EQ(c.coopMode.FindMiniBoss(30), nullptr);
}

// Builds rank rows from pairs of trophy threshold and deck power limit, in the order given. Ranks
// are numbered from 1, so an expected rank is the row's index plus one.
json RankRows(const std::vector<std::pair<int32_t, int32_t>>& trophyAndPower) {
    json rows = json::array();
    int32_t rank = 1;
    for (auto [trophy, power] : trophyAndPower) {
        rows.push_back({{"name", "R" + std::to_string(rank)}, {"rank", rank}, {"trophy", trophy}, {"limitPower", power}});
        ++rank;
    }
    return rows;
}

// The answer is the last row whose threshold is not above the trophies. With thresholds 0, 100,
// 100 and 300, 99 trophies give rank 1, 299 give rank 3 and 300 give rank 4; rank 2 is hidden by
// the later row that shares its threshold.
TEST(GameConfigLookups, RankByTrophyAtBetweenAndBelowThresholds) {
    // Two rows share 100: the later one wins.
    const GameConfig c = Read({{"rankConfigs", RankRows({{0, 10}, {100, 20}, {100, 30}, {300, 40}})}});
    struct Case {
        int32_t trophy;
        int32_t rank;
    };
    for (const Case& k : {Case{0, 1}, Case{99, 1}, Case{100, 3}, Case{101, 3}, Case{299, 3}, Case{300, 4}, Case{100000, 4}}) {
        const RankConfig* row = c.FindRankByTrophy(k.trophy);
        // The assertion ends the test on a null row, before the next line would dereference it.
        ASSERT_NE(row, nullptr) << "trophy " << k.trophy;
        EXPECT_EQ(row->rank, k.rank) << "trophy " << k.trophy;
    }
    // Below the lowest threshold is below the lowest rank, not at the top of the table.
    const GameConfig raised = Read({{"rankConfigs", RankRows({{50, 10}, {100, 20}, {300, 40}})}});
    // With 50 as the lowest threshold no row is reached by 49 trophies or fewer, and the lookup
    // settles on the first row.
    for (int32_t trophy : {-1, 0, 49}) {
        ASSERT_NE(raised.FindRankByTrophy(trophy), nullptr);
        EXPECT_EQ(raised.FindRankByTrophy(trophy)->rank, 1) << "trophy " << trophy;
    }
}

// Deck power works the other way round from trophies: limitPower is an upper bound, and the first
// row whose limit is at least the power wins. With limits 10, 20 and 30, a power of 10 is still
// rank 1, 10.5 is rank 2 and 29.9 is rank 3. A power above the last limit, such as 30.01, stays at
// the last rank.
TEST(GameConfigLookups, RankByDeckPowerIsTheFirstLimitReached) {
    const GameConfig c = Read({{"rankConfigs", RankRows({{0, 10}, {100, 20}, {300, 30}})}});
    struct Case {
        float power;
        int32_t rank;
    };
    for (const Case& k : {Case{-5, 1}, Case{0, 1}, Case{10, 1}, Case{10.5f, 2}, Case{20, 2}, Case{29.9f, 3}, Case{30, 3},
                          Case{30.01f, 3}, Case{1e9f, 3}}) {
        const RankConfig* row = c.FindRankByDeckPower(k.power);
        ASSERT_NE(row, nullptr) << "power " << k.power;
        EXPECT_EQ(row->rank, k.rank) << "power " << k.power;
    }
}

// FindRank and FindRarity match their key exactly and give null otherwise. FindUpClassConfig adds
// a fallback within the rarity's steps, but not from one rarity to another.
TEST(GameConfigLookups, RankAndRarityByKey) {
    const GameConfig c = Read(SoundConfig());
    ASSERT_NE(c.FindRank(2), nullptr);
    EXPECT_EQ(c.FindRank(2)->name, "Bronze 1-2");
    EXPECT_EQ(c.FindRank(3), nullptr);

    // Common has no row at all and Legend has a row without steps, so the two ways of finding no
    // step can be told apart below.
    GameConfig r = Read({{"rarityConfigs",
                          json::array({{{"rarity", "Rare"},
                                        {"upClassConfig", json::array({{{"clazz", 2}, {"cost", 20}},
                                                                       {{"clazz", 3}, {"cost", 30}}})}},
                                       {{"rarity", "Legend"}}})}});
    ASSERT_NE(r.FindRarity(Rarity::Rare), nullptr);
    EXPECT_EQ(r.FindRarity(Rarity::Common), nullptr);
    // The step out of class 1 reaches class 2; past the table the last step applies again.
    struct Case {
        int32_t heroClass;
        int32_t cost;
    };
    // A class from a save file may be anything: the largest has no next class to overflow into.
    for (const Case& k : {Case{1, 20}, Case{2, 30}, Case{3, 30}, Case{9, 30},
                          Case{std::numeric_limits<int32_t>::max(), 30}, Case{std::numeric_limits<int32_t>::min(), 30}}) {
        // The step is stored under the class it leads to, so class 1 uses the row for class 2 and
        // costs 20, and class 2 uses the row for class 3 and costs 30. A class with no matching
        // row takes the last step, which is why the smallest integer costs 30 and not 20.
        const UpClassConfig* step = r.FindUpClassConfig(Rarity::Rare, k.heroClass);
        ASSERT_NE(step, nullptr) << "class " << k.heroClass;
        EXPECT_EQ(step->cost, k.cost) << "class " << k.heroClass;
    }
    // A missing rarity and a rarity with an empty step list both give null.
    EXPECT_EQ(r.FindUpClassConfig(Rarity::Common, 1), nullptr);
    EXPECT_EQ(r.FindUpClassConfig(Rarity::Legend, 1), nullptr);
}

// For tests that need the config as an asset file and not as a value in memory. They write their
// files before the first GameConfig::Ins() or ContentCheck::Run(), so that the load finds them.
class GameConfigAsset : public test::DefinitionAssetFolder {
protected:
    void WriteConfig(const json& j) { Write("GameConfig", j.dump()); }
};

TEST_F(GameConfigAsset, MapSkinFallsBackToTheDefaultWhenTheIdNamesNoMapSkin) {
    // The test content plus a "MapSkin" kind with two skins.
    json root = json::parse(test::kRootDefinitions);
    // The new kind's id 3 is what the two skins below name as their definitionId; that link is
    // what makes them map skins.
    root["items"].push_back({{"id", 3}, {"name", "MapSkin"}, {"init", 1}, {"capacity", 1}});
    Write("GameDefinitionAsset", root.dump());
    json items = json::parse(test::kItemDetails);
    items["items"].push_back({{"id", 61}, {"name", "Meadow"}, {"definitionId", 3}});
    items["items"].push_back({{"id", 62}, {"name", "Dunes"}, {"definitionId", 3}});
    Write("ItemAsset", items.dump());
    json j = SoundConfig();
    j["defaultMapSkin"] = 62;
    WriteConfig(j);
    // The definitions, the items and the config are all written by now, as the skin lookups need
    // each of them.
    const GameConfig* c = GameConfig::Ins();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetMapSkinId(61), 61);
    ASSERT_NE(c->GetMapSkin(61), nullptr);
    EXPECT_EQ(c->GetMapSkin(61)->name, "Meadow");
    EXPECT_EQ(c->GetMapSkinId(999), 62);
    // An item that is not a map skin (a hero) stands for the default skin too.
    EXPECT_EQ(c->GetMapSkinId(41), 62);
    ASSERT_NE(c->GetMapSkin(41), nullptr);
    EXPECT_EQ(c->GetMapSkin(41)->name, "Dunes");

    // Id 77 belongs to no item, so the fallback itself leads nowhere.
    j["defaultMapSkin"] = 77;
    WriteConfig(j);
    // The rewritten file takes effect through the reload. The checks after it call Ins() again and
    // do not reuse the earlier pointer, which was obtained before the reload.
    GameConfig::Reload();
    // GetMapSkinId hands back the default id without checking that it exists, so 77 comes out.
    // GetMapSkin looks the item up and gives null, which its callers must be ready for.
    EXPECT_EQ(GameConfig::Ins()->GetMapSkinId(999), 77);
    EXPECT_EQ(GameConfig::Ins()->GetMapSkin(999), nullptr);
}

// Problems are logged as errors but do not block the load: the instance exists and its sound
// members, such as deskSize, are usable.
TEST_F(GameConfigAsset, LoadsFromTheConfigFolderAndLogsEveryProblem) {
    json j = SoundConfig();
    j["bossConfigs"] = json::array();
    j["heroLevels"] = json::array();
    WriteConfig(j);
    const GameConfig* c = GameConfig::Ins();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->deskSize, 2);
    // The exact count shows that the two emptied lists cause one line each and that the rest of
    // the content logs no error.
    EXPECT_EQ(log_.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log_.Has(LogLevel::Error, "GameAssets/GameConfig.json: bossConfigs: the list is empty"));
    EXPECT_TRUE(log_.Has(LogLevel::Error, "GameAssets/GameConfig.json: heroLevels: the list is empty"));
}

TEST_F(GameConfigAsset, ContentCheckReportsTheAssetWithCountsAndErrors) {
    json j = SoundConfig();
    // Only the PVP copy of the mode is changed, so one error is expected although Coop was built
    // from the same value.
    j["pvpMode"]["fakeWaveFromIdx"] = 9;
    WriteConfig(j);
    const auto reports = ContentCheck::Run();
    const auto it = std::find_if(reports.begin(), reports.end(), [](const AssetReport& r) { return r.asset == "GameAssets/GameConfig"; });
    ASSERT_NE(it, reports.end());
    // The counts are filled in even though the asset has an error. They come from SoundConfig, so
    // adding a row there changes this text.
    EXPECT_EQ(it->counts, "2 ranks, 2 bosses, 2 stars, 2 hero levels, 4 rarities, 2 PVP waves, 2 Coop waves");
    ASSERT_EQ(it->errors.size(), 1u);
    // rfind with position 0 can match only at the very start, which makes it a prefix test: the
    // line may go on after the expected text.
    EXPECT_EQ(it->errors[0].rfind("GameAssets/GameConfig.json: pvpMode.fakeWaveFromIdx: 9 is outside the 2 waves", 0), 0u)
        << it->errors[0];
}

// The test writes no GameConfig file. The asset must still get its own report, with a single error
// that names it, and not be left out of the list.
TEST_F(GameConfigAsset, ContentCheckReportsAMissingAsset) {
    const auto reports = ContentCheck::Run();
    const auto it = std::find_if(reports.begin(), reports.end(), [](const AssetReport& r) { return r.asset == "GameAssets/GameConfig"; });
    ASSERT_NE(it, reports.end());
    ASSERT_EQ(it->errors.size(), 1u);
    EXPECT_NE(it->errors[0].find("GameAssets/GameConfig"), std::string::npos);
}

TEST(GameConfigValidate, ASoundAssetHasNoProblem) {
    // Comparing with an empty vector, instead of calling empty(), makes a failure print the
    // unexpected lines.
    EXPECT_EQ(Read(SoundConfig()).Validate(), std::vector<std::string>{});
    // Coop mobs come from the groups' own hero ids, so a Coop wave may have more groups than a deck.
    json j = SoundConfig();
    // Three groups exceed the deskSize of 2, which is an error in PVP but allowed in Coop.
    j["coopMode"]["waves"][0]["mobGroups"] =
        json::array({{{"heroId", 101}, {"amount", 1}}, {{"heroId", 101}, {"amount", 1}}, {{"heroId", 101}, {"amount", 1}}});
    // A mode that never schedules a mini-boss needs no mini-boss rows.
    j["pvpMode"]["spawnMiniBossPerWave"] = 0;
    // Both schedule settings are 0 before the mini-boss list is emptied. With the settings
    // SoundConfig leaves in place, the same empty list is reported as a problem.
    j["pvpMode"]["spawnMiniBossFromWave"] = 0;
    j["pvpMode"]["miniBossConfigs"] = json::array();
    // One boss row serves: the roulette picks it every time.
    j["bossConfigs"].erase(1);
    EXPECT_EQ(Read(j).Validate(), std::vector<std::string>{});
}

// Every case breaks one rule and expects exactly one line, so a rule that reports twice or sets
// off a second rule fails here as well.
TEST(GameConfigValidate, EachProblemNamesFileRowAndField) {
    struct Case {
        std::function<void(json&)> edit;
        std::string line;  // the start of the one line expected
    };
    // Row labels combine the zero-based index with the row's own key, so rankConfigs[1] is the row
    // with id 2. Gaps are reported by the number that is missing: changing star 2 into star 3
    // leaves 1 and 3, and the line names star 2.
    const std::vector<Case> cases = {
        {[](json& j) { j["deskSize"] = 0; }, "deskSize: must be at least 1"},
        {[](json& j) { j["mergeSize"] = 1; }, "mergeSize: must be at least 2"},
        {[](json& j) { j["pvpTime"] = 0; }, "pvpTime: must be above 0"},
        {[](json& j) { j["revenueInterval"] = 0; }, "revenueInterval: must be above 0"},
        {[](json& j) { j["botActionInterval"] = -1; }, "botActionInterval: must be above 0"},
        {[](json& j) { j["rankConfigs"] = json::array(); }, "rankConfigs: the list is empty"},
        {[](json& j) { j["rankConfigs"][0]["trophy"] = 5; },
         "rankConfigs[0] (id 1, \"Bronze 1-1\").trophy: the first threshold must be 0 (is 5)"},
        {[](json& j) { j["rankConfigs"][1]["trophy"] = 0; },
         "rankConfigs[1] (id 2, \"Bronze 1-2\").trophy: 0 is not above the previous row's 0"},
        {[](json& j) { j["rankConfigs"][1]["rank"] = 1; },
         "rankConfigs[1] (id 2, \"Bronze 1-2\").rank: rank 1 is already used"},
        {[](json& j) { j["coinWin"] = -1; }, "coinWin: must not be below 0 (is -1): a win would cost coins"},
        {[](json& j) { j["coinWinStreak"] = -5; }, "coinWinStreak: must not be below 0 (is -5): a win streak would cost coins"},
        {[](json& j) { j["rankConfigs"][0]["point"] = -20; }, "rankConfigs[0] (id 1, \"Bronze 1-1\").point: must not be below 0 (is -20)"},
        {[](json& j) { j["rankConfigs"][1]["pointStreak"] = -1; },
         "rankConfigs[1] (id 2, \"Bronze 1-2\").pointStreak: must not be below 0 (is -1)"},
        {[](json& j) { j["rankConfigs"][1]["coinWinFactor"] = -0.5; },
         "rankConfigs[1] (id 2, \"Bronze 1-2\").coinWinFactor: must not be below 0 (is -0.5)"},
        {[](json& j) { j["bossConfigs"] = json::array(); }, "bossConfigs: the list is empty: a time-out would have no boss to fight"},
        {[](json& j) { j["bossConfigs"][1]["id"] = 1; }, "bossConfigs[1] (id 1, \"Snake\").id: boss id 1 is already used"},
        {[](json& j) { j["bossConfigs"][1]["template"] = ""; }, "bossConfigs[1] (id 2, \"Snake\").template: is empty"},
        {[](json& j) { j["bossConfigs"][0]["multiply"] = -0.5; }, "bossConfigs[0] (id 1, \"Dragon\").multiply: must not be below 0"},
        {[](json& j) { j["bossConfigs"][1]["speed"] = 0; }, "bossConfigs[1] (id 2, \"Snake\").speed: must be above 0"},
        {[](json& j) { j["bossConfigs"][0]["baseHeal"] = -3; }, "bossConfigs[0] (id 1, \"Dragon\").baseHeal: must be above 0"},
        {[](json& j) { j["stars"] = json::array(); }, "stars: the list is empty"},
        {[](json& j) { j["stars"][1]["star"] = 3; }, "stars.star: no row for star 2"},
        {[](json& j) { j["heroLevels"] = json::array(); }, "heroLevels: the list is empty"},
        {[](json& j) { j["rarityConfigs"] = json::array(); }, "rarityConfigs: the list is empty"},
        {[](json& j) { j["rarityConfigs"].erase(3); }, "rarityConfigs.rarity: no row for Legend"},
        {[](json& j) { j["rarityConfigs"][1]["upClassConfig"] = json::array(); },
         "rarityConfigs[1] (Rare).upClassConfig: the list is empty"},
        {[](json& j) { j["pvpMode"]["waves"] = json::array(); }, "pvpMode.waves: the list is empty"},
        {[](json& j) { j["pvpMode"]["waves"][0]["mobGroups"].push_back({{"amount", 1}}); },
         "pvpMode.waves[0] (wave 1).mobGroups: 3 groups, more than the 2 heroes of a deck (deskSize)"},
        {[](json& j) { j["coopMode"]["waves"][1]["mobGroups"] = json::array(); },
         "coopMode.waves[1] (wave 2).mobGroups: the wave has no mob group"},
        {[](json& j) { j["pvpMode"]["waves"][0]["spawnInterval"] = 0; },
         "pvpMode.waves[0] (wave 1).spawnInterval: must be above 0"},
        {[](json& j) { j["pvpMode"]["waves"][1]["wave"] = 5; }, "pvpMode.waves.wave: no row answers to wave 2"},
        {[](json& j) { j["pvpMode"]["fakeWaveFromIdx"] = 3; }, "pvpMode.fakeWaveFromIdx: 3 is outside the 2 waves"},
        {[](json& j) { j["coopMode"]["fakeWaveFromIdx"] = 0; }, "coopMode.fakeWaveFromIdx: 0 is outside the 2 waves"},
        {[](json& j) { j["pvpMode"]["miniBossConfigs"] = json::array(); }, "pvpMode.miniBossConfigs: the list is empty"},
        {[](json& j) { j["coopMode"]["fakeBossFromId"] = 2; }, "coopMode.fakeBossFromId: 2 is outside the 1 mini-bosses"},
    };
    for (const Case& k : cases) {
        // Each case edits a fresh copy, so no edit carries over into the next one.
        json j = SoundConfig();
        k.edit(j);
        const std::vector<std::string> lines = Read(j).Validate();
        const std::string expected = std::string(GameConfig::kFile) + ": " + k.line;
        // Stopping here when the count is wrong keeps lines[0] below from being read on an empty
        // list.
        ASSERT_EQ(lines.size(), 1u) << expected << "\n first: " << (lines.empty() ? "" : lines[0]);
        EXPECT_EQ(lines[0].rfind(expected, 0), 0u) << lines[0];
    }
}

// The Coop match's own numbers: its period, the plays a refill gives, the refill's wait and
// price, and its waves, which are checked as the PVP ones are.
TEST(GameConfigValidate, RefusesCoopValuesThatWouldBreakTheCoopMatch) {
    struct Case {
        std::function<void(json&)> edit;
        std::string line;  // the start of the one line expected
    };
    // Where the least allowed value is 1, both 0 and a negative number are tried, to show that the
    // limit is a lower bound and not a test for zero. coopPlayTimeCost may be 0, a free refill, so
    // only -1 is refused.
    const std::vector<Case> cases = {
        {[](json& j) { j["coopTime"] = 0; }, "coopTime: must be above 0 (is 0): every Coop wave period would end at once"},
        {[](json& j) { j["coopTime"] = -120; }, "coopTime: must be above 0 (is -120)"},
        {[](json& j) { j["coopMaxPlayTime"] = 0; }, "coopMaxPlayTime: must be at least 1 (is 0): a refill would give no Coop play"},
        {[](json& j) { j["coopMaxPlayTime"] = -2; }, "coopMaxPlayTime: must be at least 1 (is -2)"},
        {[](json& j) { j["coopRefreshMinutes"] = 0; },
         "coopRefreshMinutes: must be at least 1 (is 0): the Coop plays would refill as soon as the last one is spent"},
        {[](json& j) { j["coopRefreshMinutes"] = -60; }, "coopRefreshMinutes: must be at least 1 (is -60)"},
        {[](json& j) { j["coopPlayTimeCost"] = -1; },
         "coopPlayTimeCost: must not be below 0 (is -1): refilling the Coop plays would pay the player"},
        {[](json& j) { j["coopMode"]["waves"] = json::array(); }, "coopMode.waves: the list is empty: no wave can be started"},
        {[](json& j) { j["coopMode"]["waves"][1]["wave"] = 3; }, "coopMode.waves.wave: no row answers to wave 2"},
        {[](json& j) { j["coopMode"]["waves"][0]["spawnInterval"] = 0; }, "coopMode.waves[0] (wave 1).spawnInterval: must be above 0"},
        {[](json& j) { j["coopMode"]["additionMobRatio"] = -0.5; }, "coopMode.additionMobRatio: must not be below 0"},
    };
    for (const Case& k : cases) {
        json j = SoundConfig();
        k.edit(j);
        const std::vector<std::string> lines = Read(j).Validate();
        const std::string expected = std::string(GameConfig::kFile) + ": " + k.line;
        // One line per case also shows that a broken Coop wave is reported under coopMode alone
        // and not for PVP too.
        ASSERT_EQ(lines.size(), 1u) << expected << "\n first: " << (lines.empty() ? "" : lines[0]);
        EXPECT_EQ(lines[0].rfind(expected, 0), 0u) << lines[0];
    }
    // The least sound values, and a card-point step that never grows (0 or less).
    json edge = SoundConfig();
    // These are the values right at each limit, so a check that became one step too strict would
    // fail here.
    edge["coopTime"] = 1;
    edge["coopMaxPlayTime"] = 1;
    edge["coopRefreshMinutes"] = 1;
    edge["coopPlayTimeCost"] = 0;
    // Validation puts no lower bound on addCardAfterWave: 0 and -3 pass just as 1 does. Code that
    // uses the step therefore cannot count on it being positive.
    for (int32_t step : {0, -3, 1}) {
        edge["coopMode"]["addCardAfterWave"] = step;
        EXPECT_EQ(Read(edge).Validate(), std::vector<std::string>{}) << "addCardAfterWave " << step;
    }
}

}  // namespace
}  // namespace gatehold
