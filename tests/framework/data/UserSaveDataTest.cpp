/*
 * Drives the UserSaveData block through its first start, its load-time migrations and the changes
 * that matches and menus make to it, and checks the power of a deck. The fixture writes item,
 * config and season assets, a test may add a save file, and UserSaveData::Ins() then creates or
 * loads the block. The block leans on its neighbours: heroes are given through UserInventory,
 * trophies and kills are held in UserData, and the language goes to Localization. What a load
 * depends on must therefore be in place before that first Ins() call.
 */
#include "framework/data/UserSaveData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "battle/GameConfig.h"
#include "framework/boot/LocalizationTable.h"
#include "framework/items/Hero.h"
#include "framework/items/ItemAsset.h"
#include "framework/data/UserData.h"
#include "framework/items/UserInventory.h"
#include "framework/data/UserProperty.h"
#include "matches/FireStore.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "progression/battlepass/BattlePassAsset.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"
#include "tests/support/Capture.h"
#include "tests/framework/UserBlockFixture.h"

namespace gatehold {
namespace {

using nlohmann::json;
using platform::DateTime;
using platform::DateTimeKind;
using test::Recorder;

// Ids in the schema written by WriteAssets. Max Trophy feeds the migration of the match counters,
// and Kill Count is the stat that the seasons require and that a new season sets back to 0.
constexpr int32_t kMaxTrophyStat = 1;
constexpr int32_t kKillCountStat = 2;

// initAmount is how many copies the player holds from the start; with 0 the card is left for the
// first start to give.
struct HeroRow {
    int32_t id;
    const char* rarity;
    const char* target;
    int32_t initAmount = 0;
};

// Commons 11, 12, 14 and rares 21, 23 can be given; 13 and 22 aim at nothing; 31 is neither.
const std::vector<HeroRow> kHeroes = {
    {11, "Common", "Front"}, {12, "Common", "Random"}, {13, "Common", "None"}, {14, "Common", "Trap"},
    {21, "Rare", "Front"},   {22, "Rare", "None"},     {23, "Rare", "Strongest"}, {31, "Unique", "Front"},
};

std::vector<int32_t> Sorted(std::vector<int32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

class UserSaveDataTest : public test::UserBlockFixture {
protected:
    // The base set-up comes first because the writers use its config_. The assets are in place
    // before a test makes the block, since a first start draws heroes from them and starts a
    // season.
    void SetUp() override {
        UserBlockFixture::SetUp();
        WriteAssets(kHeroes);
        // Legend gets no row, which a deck power test uses to reach the case of a rarity without a
        // factor.
        WriteGameConfig(10, json::array({Row("Common", 1.5f), Row("Rare", 1.5f), Row("Unique", 2.0f)}));
        WriteSeasons(json::array({Season(7, 10), Season(8, 20)}));
    }

    static json Row(const char* rarity, float powerFactor) { return {{"rarity", rarity}, {"powerFactor", powerFactor}}; }
    static json Season(int32_t id, int32_t days) { return {{"id", id}, {"seasonDays", days}, {"requireStatId", kKillCountStat}}; }

    // Hero kind 1 with its class and the two enumerations, map skins 302 then 301.
    void WriteAssets(const std::vector<HeroRow>& heroes) {
        // Max Trophy is a safe stat and Kill Count a plain one, so the tests pass through both
        // sorts of record.
        const json definitions = {
            {"userData",
             {{"stats", json::array({{{"id", kMaxTrophyStat}, {"name", "Max Trophy"}, {"safe", true}},
                                     {{"id", kKillCountStat}, {"name", "Kill Count"}}})}}},
            {"enums", json::array({{{"id", 10}, {"name", "Rarity"}, {"stringList", {"Common", "Rare", "Unique", "Legend"}}},
                                   {{"id", 11},
                                    {"name", "TargetType"},
                                    {"stringList", {"Front", "Random", "Strongest", "None", "Trap"}}}})},
            {"items", json::array({{{"id", 1},
                                    {"name", "Hero"},
                                    {"stats", json::array({{{"id", 101}, {"name", "Class"}, {"type", "Int"}, {"savable", true}}})},
                                    {"enumDefinitionIds", {10, 11}}},
                                   {{"id", 3}, {"name", "MapSkin"}}})},
        };
        json items = json::array();
        // Counted up for each enum entry, so that no two share an id even where two heroes have
        // the same rarity.
        int32_t enumId = 5000;
        for (const HeroRow& hero : heroes)
            items.push_back({{"id", hero.id},
                             {"name", "Hero " + std::to_string(hero.id)},
                             {"definitionId", 1},
                             {"initAmount", hero.initAmount},
                             {"stats", json::array({{{"name", "Class"}, {"value", {{"m_Type", "Int"}, {"m_IntValue", 1}}}}})},
                             {"enums", json::array({{{"id", ++enumId}, {"name", hero.rarity}, {"definitionId", 10}},
                                                    {{"id", ++enumId}, {"name", hero.target}, {"definitionId", 11}}})}});
        // 302 stands before 301, so the first skin of the inventory differs both from the lowest
        // id and from the skin that starts with an amount. A test that expects 302 thereby proves
        // that the order decides.
        items.push_back({{"id", 302}, {"name", "Dune"}, {"definitionId", 3}});
        items.push_back({{"id", 301}, {"name", "Meadow"}, {"definitionId", 3}, {"initAmount", 1}});
        WriteDefinitions(definitions.dump());
        test::Put(config_ / "GameAssets/ItemAsset.json", json{{"items", items}}.dump());
        // Reloaded so that later reads see the new file instead of the earlier contents.
        ItemAsset::Reload();
    }
    void WriteGameConfig(int32_t deskSize, const json& rarities) {
        test::Put(config_ / "GameAssets/GameConfig.json",
                  json{{"deskSize", deskSize}, {"coopMaxPlayTime", 5}, {"coopRefreshMinutes", 60}, {"rarityConfigs", rarities}}
                      .dump());
        GameConfig::Reload();
    }
    void WriteSeasons(const json& seasons) {
        test::Put(config_ / "GameAssets/BattlePassAsset.json", json{{"seasons", seasons}}.dump());
        BattlePassAsset::Reload();
    }

    // A save of a player past the first start: nothing left to migrate, the season running until
    // 2026-04-01, the second deck in use. `changes` replace members; a null member is left out.
    void WriteSaveWith(const json& changes) {
        // Decks 0 and 2 are alike while deck 1, the one in use, holds 1, 2, 3, which makes a
        // change to the wrong deck visible.
        json save = {
            {"decks", json::array({{{"heroIds", {11, 12, 21}}}, {{"heroIds", {1, 2, 3}}}, {{"heroIds", {11, 12, 21}}}})},
            {"usingDeckIdx", 1},
            {"currentMapSKin", 301},
            {"pvpPlayCount", 4},
            {"coopPlayCount", 6},
            {"coopPlayTime", 5},
            {"battlePass",
             {{"level", 3}, {"season", 2}, {"seasonId", 7}, {"nextSeasonRefresh", "2026-04-01T00:00:00.0000000+07:00"}}},
            {"$type", "UserSaveData"},
        };
        for (const auto& [member, value] : changes.items()) {
            // A null removes the member, so a test can imitate a file written without it.
            if (value.is_null())
                save.erase(member);
            else
                save[member] = value;
        }
        WriteSave("UserSaveData", save.dump());
    }

    static std::vector<int32_t> Owned() {
        std::vector<int32_t> ids;
        // Ids from 300 up are the map skins; 301 starts with an amount of 1 and would otherwise be
        // listed among the heroes. The ids come out in inventory order, which the callers compare
        // with a sorted deck.
        for (const auto& item : UserInventory::Ins()->Items())
            if (item->Amount() > 0 && item->DetailId() < 300) ids.push_back(item->DetailId());
        return ids;
    }
    static DateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        return DateTime(year, month, day, hour, minute, second, DateTimeKind::Local);
    }
};

// ---- the new player --------------------------------------------------------------------------

TEST_F(UserSaveDataTest, ANewPlayerGetsTwoCommonsAndARareThatAimAtSomethingInThreeIdenticalDecks) {
    const std::set<int32_t> commons{11, 12, 14};
    const std::set<int32_t> rares{21, 23};
    for (const uint64_t seed : {1u, 2u, 3u, 42u, 977u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Wipe();
        // Seeded after the wipe and before Ins(), because creating the block is what draws the
        // heroes.
        platform::Random::Default().Seed(seed);
        UserSaveData* block = UserSaveData::Ins();
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(block->decks.size(), 3u);
        const std::vector<int32_t> deck = block->decks[0].heroIds;
        EXPECT_EQ(block->decks[1].heroIds, deck);
        EXPECT_EQ(block->decks[2].heroIds, deck);
        ASSERT_EQ(deck.size(), 3u);
        // Two from the first set and one from the second fill a deck of three, so the two counts
        // also rule out heroes outside both sets.
        EXPECT_EQ(std::count_if(deck.begin(), deck.end(), [&](int32_t id) { return commons.count(id) > 0; }), 2);
        EXPECT_EQ(std::count_if(deck.begin(), deck.end(), [&](int32_t id) { return rares.count(id) > 0; }), 1);
        EXPECT_EQ(Owned(), Sorted(deck)) << "exactly the deck's heroes are given, and nothing else";
        for (const int32_t id : deck) EXPECT_EQ(UserInventory::Ins()->Find(id)->Amount(), 1);
    }
}

TEST_F(UserSaveDataTest, TheSameSeedDrawsTheSameDecksAndTheDeckOrderIsShuffled) {
    // Three pairs of commons, two rares and six orders allow 36 different decks, so eight seeds
    // can be expected to give more than three of them.
    std::set<std::vector<int32_t>> decks;
    bool outOfInventoryOrder = false;
    for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        Wipe();
        platform::Random::Default().Seed(seed);
        const std::vector<int32_t> first = UserSaveData::Ins()->decks[0].heroIds;
        Wipe();
        platform::Random::Default().Seed(seed);
        EXPECT_EQ(UserSaveData::Ins()->decks[0].heroIds, first) << "seed " << seed;
        decks.insert(first);
        // The inventory order is ascending here: an unshuffled deck would always be sorted.
        outOfInventoryOrder = outOfInventoryOrder || first != Sorted(first);
    }
    EXPECT_TRUE(outOfInventoryOrder);
    EXPECT_GT(decks.size(), 3u) << "the seeds give different decks";
}

// The save's language is shown on every run, not only the one that made the save; a language the
// texts lack shows the default one, and the save keeps what the player chose.
TEST_F(UserSaveDataTest, EveryLaterRunShowsTheSavedLanguage) {
    test::Put(config_ / "Localization.json", R"({"English": {"TXT_FREE": "Free"}, "French": {"TXT_FREE": "Gratuit"}})");
    struct Case {
        const char* saved;
        const char* shown;
        int warnings;
    };
    for (const Case& c : {Case{"English", "English", 0}, Case{"French", "French", 0}, Case{"Klingon", "English", 1}}) {
        SCOPED_TRACE(c.saved);
        Wipe();
        LocalizationTable::Load();
        UserSaveData::Ins()->currentLanguage = c.saved;
        UserSaveData::Ins()->Save();
        Restart();
        // Recording starts after the restart, so that warnings from the first run are not counted.
        // The texts are loaded before Ins() because the saved language is applied to them when the
        // block loads; Klingon has none and gives one warning.
        test::LogRecorder log;
        LocalizationTable::Load();
        ASSERT_NE(UserSaveData::Ins(), nullptr);
        EXPECT_EQ(platform::Localization::CurrentLanguage(), c.shown);
        EXPECT_EQ(UserSaveData::Ins()->currentLanguage, c.saved);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning, "has no texts in"), c.warnings);
    }
}

TEST_F(UserSaveDataTest, ANewPlayerStartsWithTheNewPlayerValuesAndTheBlockIsWrittenAtOnce) {
    // A language set before the first start does not survive it: the new block shows its own
    // default, English.
    platform::Localization::SetLanguage("French");
    UserSaveData* block = UserSaveData::Ins();
    // The block has been written already, as the file read below shows, yet it stays marked dirty.
    EXPECT_TRUE(block->dirty);

    struct Expected {
        const char* member;
        json value;
    };
    // currentMapSKin comes from the inventory rather than from a fixed default. The unset refresh
    // time is written without a zone offset, unlike the local times in the other tests.
    const Expected expected[] = {
        {"usingDeckIdx", 0},        {"maxPower", 0.0},         {"userId", ""},
        {"isAnonymous", false},     {"guidePVPPath", true},    {"guideCoopPath", true},
        {"guideChangeHero", true},  {"guidePlayCoop", true},   {"guidePlayPVP", true},
        {"guideMergeHero", 3},      {"tutorialStep", 0},       {"tutorialTimes", 3},
        {"trackingTutStep", 1},     {"currentMapSKin", 302},   {"ratingCount", 0},
        {"rated", false},           {"maxDiamondGiftReceived", 0}, {"maxCoinGiftReceived", 0},
        {"pvpPlayCount", 0},        {"coopPlayCount", 0},      {"coopPlayTime", 5},
        {"countDownPlayTime", false}, {"coopPlayTimeForSearching", 1}, {"currentLanguage", "English"},
        {"coopNextRefreshTime", "0001-01-01T00:00:00.0000000"},
    };
    const json file = json::parse(Stored("UserSaveData"));
    for (const Expected& e : expected) {
        ASSERT_TRUE(file.contains(e.member)) << e.member;
        EXPECT_EQ(file[e.member], e.value) << e.member;
    }
    EXPECT_EQ(file["$type"], "UserSaveData");
    EXPECT_EQ(platform::Localization::CurrentLanguage(), "English");
    EXPECT_FALSE(block->TutorialEnded());
    ASSERT_NE(block->UsingDeck(), nullptr);
    EXPECT_EQ(block->UsingDeck(), &block->decks[0]);

    const json& pass = file["battlePass"];
    EXPECT_EQ(pass["level"], 1);
    EXPECT_EQ(pass["season"], 1) << "the first season is started";
    // Either season may be the first one, so both ids are accepted.
    EXPECT_TRUE(pass["seasonId"] == 7 || pass["seasonId"] == 8);
    EXPECT_EQ(pass["lastValue"], 0);
    EXPECT_EQ(block->battlePass.exp.Value(), 0);
    EXPECT_EQ(pass["exp"]["bytes"].size(), 16u) << "the experience is held encrypted";
    EXPECT_EQ(pass["claimedRewards"], json::array());
    EXPECT_EQ(pass["canClaimRewards"], json::array());
}

TEST_F(UserSaveDataTest, TheSavedMembersCarryTheirFileNames) {
    UserSaveData::Ins();
    const json file = json::parse(Stored("UserSaveData"));
    std::set<std::string> members;
    for (const auto& [name, value] : file.items()) members.insert(name);
    // The full set is compared, so a member that is added, dropped or renamed fails here. A
    // renamed member would no longer be found in files that players already have.
    EXPECT_EQ(members, (std::set<std::string>{
                           "decks", "usingDeckIdx", "guideMergeHero", "tutorialStep", "tutorialTimes", "trackingTutStep",
                           "currentMapSKin", "ratingCount", "maxDiamondGiftReceived", "maxCoinGiftReceived", "dailyPassGiftsDue",
                           "pvpPlayCount", "coopPlayCount", "coopPlayTime", "coopPlayTimeForSearching", "maxPower",
                           "userId", "currentLanguage", "isAnonymous", "guidePVPPath", "guideCoopPath",
                           "guideChangeHero", "guidePlayCoop", "guidePlayPVP", "countDownPlayTime", "rated",
                           "battlePass", "coopNextRefreshTime", "$type"}));
    std::set<std::string> passMembers;
    for (const auto& [name, value] : file["battlePass"].items()) passMembers.insert(name);
    EXPECT_EQ(passMembers, (std::set<std::string>{"level", "season", "seasonId", "lastValue", "exp", "nextSeasonRefresh",
                                                  "claimedRewards", "canClaimRewards"}));
    std::set<std::string> deckMembers;
    for (const auto& [name, value] : file["decks"][0].items()) deckMembers.insert(name);
    EXPECT_EQ(deckMembers, (std::set<std::string>{"heroIds"}));
}

TEST_F(UserSaveDataTest, AFirstRunKilledRightAfterTheDecksAreWrittenStillOwnsTheirHeroes) {
    // A real kill: the child process stops dead after the first start's save record is made,
    // before any pause, quit or timed save.
    EXPECT_EXIT(
        {
            platform::Random::Default().Seed(5);
            UserSaveData::Ins();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ASSERT_NE(Stored("UserSaveData"), "") << "the child wrote the save record";
    // The parent starts over from the files the child left, as the child's memory ended with it.
    Restart();
    UserSaveData* block = UserSaveData::Ins();
    ASSERT_EQ(block->decks.size(), 3u);
    ASSERT_FALSE(block->decks[0].heroIds.empty());
    for (const UserDeck& deck : block->decks)
        for (const int32_t id : deck.heroIds) {
            // Ownership is kept by the inventory and not by the decks, so both must have been
            // written by the time the child stops. Otherwise the decks would name heroes that the
            // player does not have, and a loaded block does not draw again.
            const Item* hero = UserInventory::Ins()->Find(id);
            ASSERT_NE(hero, nullptr) << id;
            EXPECT_EQ(hero->Amount(), 1) << "hero " << id << " of a deck is owned";
        }
}

TEST_F(UserSaveDataTest, ASecondStartLoadsTheBlockUnchangedAndDoesNotRewriteIt) {
    UserSaveData::Ins();
    const std::string first = Stored("UserSaveData");
    Restart();
    UserSaveData* block = UserSaveData::Ins();
    EXPECT_FALSE(block->dirty);
    EXPECT_EQ(Stored("UserSaveData"), first) << "not written again";
    // Both sides are parsed before comparing, so member order and spacing do not matter.
    EXPECT_EQ(json::parse(platform::SaveJson::Write(block->ToSaveValue())), json::parse(first));
}

TEST_F(UserSaveDataTest, WithoutACommonThatAimsAtSomethingOnlyTheRareIsGiven) {
    WriteAssets({{11, "Common", "None"}, {12, "Common", "None"}, {21, "Rare", "Front"}});
    UserSaveData* block = UserSaveData::Ins();
    // Both commons aim at None, so that part of the draw is empty. The first start goes on with
    // the rare instead of failing.
    EXPECT_EQ(block->decks[0].heroIds, (std::vector<int32_t>{21}));
    EXPECT_EQ(Owned(), (std::vector<int32_t>{21}));
}

TEST_F(UserSaveDataTest, OwnedCommonsAreNotGivenAgainAndTheRareIsSkippedWhenNoneIsLeft) {
    // 11 is owned already, so the two commons given are 12 and 14; the only rare is owned twice.
    WriteAssets({{11, "Common", "Front", 1}, {12, "Common", "Front"}, {14, "Common", "Random"}, {21, "Rare", "Front", 2}});
    UserSaveData* block = UserSaveData::Ins();
    // Hero 21 is held twice, so it neither joins the deck nor gets a third copy, and the deck ends
    // up with commons alone.
    EXPECT_EQ(Sorted(block->decks[0].heroIds), (std::vector<int32_t>{11, 12, 14}))
        << "the heroes held exactly once, the earlier card included";
    EXPECT_EQ(UserInventory::Ins()->Find(21)->Amount(), 2);
}

TEST_F(UserSaveDataTest, TheDecksHoldAtMostDeskSizeHeroesTakenInInventoryOrder) {
    WriteGameConfig(3, json::array({Row("Common", 1.0f)}));
    WriteAssets({{11, "Common", "Front"}, {12, "Common", "Front"}, {15, "Common", "None", 1}, {21, "Rare", "Front"}});
    UserSaveData* block = UserSaveData::Ins();
    // Heroes 11, 12 and 21 are given and 15 is held already, which makes four for three places. In
    // inventory order 11, 12 and 15 fit and 21 falls out. The cut has to come before the shuffle,
    // or 21 would sometimes take a place. Hero 15 aims at None, which bars it from being given but
    // not from the deck.
    EXPECT_EQ(Sorted(block->decks[0].heroIds), (std::vector<int32_t>{11, 12, 15}));
    EXPECT_EQ(UserInventory::Ins()->Find(21)->Amount(), 1) << "given, though past the deck's size";
}

// ---- the load's migrations -------------------------------------------------------------------

TEST_F(UserSaveDataTest, TheMatchCountersAreSetOnLoadFromTheMaxTrophies) {
    struct Case {
        int32_t maxTrophy;
        json pvp;  // null: the file lacks the member
        json coop;
        int32_t pvpAfter;
        int32_t coopAfter;
        bool dirty;
    };
    // With no trophies the pvp counter decides for both: missing or -1, it sets both to 0, even a
    // coop count of 7, while a coop -1 beside a pvp 3 is left alone. With 250 trophies each
    // counter is judged by itself, and a missing or -1 one becomes 100.
    const Case cases[] = {
        {0, nullptr, nullptr, 0, 0, true},
        {0, -1, 7, 0, 0, true},
        {0, 3, -1, 3, -1, false},
        {0, 3, 7, 3, 7, false},
        {250, nullptr, nullptr, 100, 100, true},
        {250, 4, -1, 4, 100, true},
        {250, -1, 6, 100, 6, true},
        {250, 4, 6, 4, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Max Trophy " + std::to_string(c.maxTrophy) + ", pvp " + c.pvp.dump() + ", coop " + c.coop.dump());
        Wipe();
        WriteSaveWith({{"pvpPlayCount", c.pvp}, {"coopPlayCount", c.coop}});
        // Set before the block is loaded, because the migration reads it at that moment.
        UserProperty::SetMaxTrophy(StatValue(c.maxTrophy));
        UserSaveData* block = UserSaveData::Ins();
        EXPECT_EQ(block->pvpPlayCount, c.pvpAfter);
        EXPECT_EQ(block->coopPlayCount, c.coopAfter);
        EXPECT_EQ(block->dirty, c.dirty);
        if (c.dirty) {
            EXPECT_EQ(json::parse(Stored("UserSaveData"))["pvpPlayCount"], c.pvpAfter) << "written at once";
        }
    }
}

TEST_F(UserSaveDataTest, AFileWithoutAMapSkinGetsTheInventorysFirst) {
    WriteSaveWith({{"currentMapSKin", nullptr}});
    UserSaveData* block = UserSaveData::Ins();
    EXPECT_EQ(block->currentMapSKin, 302);
    Wipe();
    WriteSaveWith({{"currentMapSKin", 301}});
    EXPECT_EQ(UserSaveData::Ins()->currentMapSKin, 301) << "a chosen skin is kept";
}

TEST_F(UserSaveDataTest, ASeasonThatEndedTodayOrEarlierIsRolledOverAtLoad) {
    struct Case {
        const char* refresh;
        bool rolls;
    };
    // Today is 2026-03-14 local.
    const Case cases[] = {
        {"2026-03-13T00:00:00.0000000+07:00", true},
        {"2026-03-14T00:00:00.0000000+07:00", true},
        {"2026-03-15T00:00:00.0000000+07:00", false},
        {"0001-01-01T00:00:00.0000000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refresh);
        Wipe();
        WriteSaveWith({{"battlePass",
                        {{"level", 3},
                         {"season", 2},
                         {"seasonId", 7},
                         {"lastValue", 9},
                         {"claimedRewards", {1, 2}},
                         {"canClaimRewards", {3}},
                         {"nextSeasonRefresh", c.refresh}}}});
        // Given a value before the load, so that the reset to 0 by the rollover can be seen.
        UserProperty::SetKillCount(StatValue(12));
        const BattlePass& pass = UserSaveData::Ins()->battlePass;
        if (!c.rolls) {
            EXPECT_EQ(pass.season, 2);
            EXPECT_EQ(pass.level, 3);
            EXPECT_EQ(UserProperty::KillCount(), StatValue(12));
            continue;
        }
        EXPECT_EQ(pass.season, 3);
        // Season 7 has just ended, so with two seasons listed the next one has to be 8. Its 20
        // days apply, not the 10 of season 7: 14 March plus 20 days is 3 April.
        EXPECT_EQ(pass.seasonId, 8) << "the other season";
        EXPECT_EQ(pass.nextSeasonRefresh, Local(2026, 4, 3)) << "today + the season's 20 days";
        EXPECT_EQ(pass.nextSeasonRefresh.Kind(), DateTimeKind::Local);
        EXPECT_EQ(pass.level, 1);
        EXPECT_EQ(pass.exp.Value(), 0);
        EXPECT_EQ(pass.lastValue, 0);
        EXPECT_TRUE(pass.claimedRewards.empty());
        EXPECT_TRUE(pass.canClaimRewards.empty());
        EXPECT_EQ(UserProperty::KillCount(), StatValue(0));
    }
}

TEST_F(UserSaveDataTest, TheSeasonRollsOverAtTheFirstStartOnTheDayItEnds) {
    WriteSeasons(json::array({Season(7, 10)}));
    UserSaveData* block = UserSaveData::Ins();
    // The first season runs from the day the block is made: 14 March plus 10 days is the 24th.
    ASSERT_EQ(block->battlePass.nextSeasonRefresh, Local(2026, 3, 24));
    block->battlePass.level = 4;
    block->battlePass.exp.SetValue(50);
    block->Save();

    // One second before the refresh day begins, the season and its experience must still stand.
    // The next second is midnight of the 24th and ends it. With a single season listed the same id
    // has to come round again, and 24 March plus 10 days is 3 April.
    clock_->Set(Local(2026, 3, 23, 23, 59, 59));
    Restart();
    EXPECT_EQ(UserSaveData::Ins()->battlePass.season, 1);
    EXPECT_EQ(UserSaveData::Ins()->battlePass.exp.Value(), 50);

    clock_->AdvanceSeconds(1);
    Restart();
    const BattlePass& pass = UserSaveData::Ins()->battlePass;
    EXPECT_EQ(pass.season, 2);
    EXPECT_EQ(pass.seasonId, 7) << "the only season starts again";
    EXPECT_EQ(pass.level, 1);
    EXPECT_EQ(pass.exp.Value(), 0);
    EXPECT_EQ(pass.nextSeasonRefresh, Local(2026, 4, 3));
}

TEST_F(UserSaveDataTest, UpdateNextSeasonNotifiesTheBattlePassAndMarksTheBlockDirty) {
    WriteSaveWith({});
    UserSaveData* block = UserSaveData::Ins();
    ASSERT_FALSE(block->dirty);
    std::vector<std::string> calls;
    Recorder recorder("r", calls);
    block->Subcribe(&recorder);
    calls.clear();
    // The cloud document is marked as present before the call, whose season write is then looked
    // up in SeasonWrites().
    FireStore::SetHasDocument(true);
    // Called directly, it starts the next season although the saved one runs until 1 April; the
    // comparison with today belongs to the load.
    block->UpdateNextSeason();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Battle Pass"}));
    EXPECT_TRUE(block->dirty);
    EXPECT_EQ(block->battlePass.season, 3);
    ASSERT_EQ(FireStore::SeasonWrites().size(), 1u) << "the new season goes to the cloud document";
    EXPECT_EQ(FireStore::SeasonWrites()[0].season, 3);
    EXPECT_EQ(FireStore::SeasonWrites()[0].seasonId, 8);
}

TEST_F(UserSaveDataTest, WithoutASeasonTheBattlePassIsLeftAsItIs) {
    WriteSeasons(json::array());
    WriteSaveWith({});
    UserSaveData* block = UserSaveData::Ins();
    UserProperty::SetKillCount(StatValue(12));
    test::LogRecorder log;
    // With no season listed there is nothing to start, so the call warns and leaves the level and
    // the kill count alone. Resetting them first would cost the player progress with no new season
    // to show for it.
    block->UpdateNextSeason();
    EXPECT_EQ(block->battlePass.season, 2);
    EXPECT_EQ(block->battlePass.level, 3);
    EXPECT_EQ(UserProperty::KillCount(), StatValue(12));
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "has no season to start"));
}

// ---- rating, swaps, coop plays, tutorial ----------------------------------------------------

TEST_F(UserSaveDataTest, EveryFifthEndOfMatchArmsTheRatingPopupUntilThePlayerHasRated) {
    struct Case {
        bool rated;
        std::vector<int32_t> counts;
        bool armed;
    };
    // While the player has not rated, the fifth call sets the count back to 0 and arms the popup,
    // and the sixth counts from 0 again with the popup still armed. Once rated, the count runs on
    // past 5 and nothing is armed.
    const Case cases[] = {
        {false, {1, 2, 3, 4, 0, 1}, true},
        {true, {1, 2, 3, 4, 5, 6}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rated ? "rated" : "not rated");
        // The first case leaves the trigger armed, so the second relies on the wipe to start from
        // an unarmed one.
        Wipe();
        WriteSaveWith({{"rated", c.rated}});
        UserSaveData* block = UserSaveData::Ins();
        std::vector<int32_t> counts;
        for (size_t i = 0; i < c.counts.size(); ++i) {
            // Lowered before each call, so that each one has to raise the mark itself.
            block->dirty = false;
            block->UpdateRatingCount();
            EXPECT_TRUE(block->dirty);
            counts.push_back(block->ratingCount);
            // i counts from 0, so this looks at the trigger after the fourth call.
            if (i == 3) {
                EXPECT_FALSE(TriggerManager::IsOn(TriggerHandler::kShowRating)) << "not before the fifth";
            }
        }
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(TriggerManager::IsOn("Show Rating"), c.armed);
    }
}

TEST_F(UserSaveDataTest, DoSwapHeroSwapsOrReplacesIdsInTheDeckInUse) {
    struct Case {
        int32_t a;
        int32_t b;
        std::vector<int32_t> after;
    };
    // The deck in use is 1, 2, 3. With both ids in it they trade places; with one in it, that one
    // is replaced by the other, whichever argument it was; with neither, nothing moves. Replacing
    // 1 by 3 and afterwards every 3 by 1 would give 1, 2, 1, so the two ids must not be replaced
    // one after the other.
    const Case cases[] = {
        {1, 3, {3, 2, 1}}, {3, 1, {3, 2, 1}}, {1, 9, {9, 2, 3}}, {9, 2, {1, 9, 3}},
        {9, 8, {1, 2, 3}}, {2, 2, {1, 2, 3}}, {9, 9, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " with " + std::to_string(c.b));
        Wipe();
        WriteSaveWith({});
        UserSaveData* block = UserSaveData::Ins();
        ASSERT_FALSE(block->dirty);
        std::vector<std::string> calls;
        Recorder recorder("r", calls);
        block->Subcribe(&recorder);
        calls.clear();
        block->DoSwapHero(c.a, c.b);
        EXPECT_EQ(block->decks[1].heroIds, c.after);
        EXPECT_EQ(block->decks[0].heroIds, (std::vector<int32_t>{11, 12, 21})) << "only the deck in use";
        // This holds for the cases that leave the deck as it was, too: the call marks the block
        // and notifies without regard to the outcome.
        EXPECT_TRUE(block->dirty);
        EXPECT_EQ(calls, (std::vector<std::string>{"r:Deck"}));
        block->Unsubcribe(&recorder);
    }
}

TEST_F(UserSaveDataTest, DoSwapHeroWithTheDeckInUseMissingChangesNoDeck) {
    // Index 5 lies past the three decks, so UsingDeck() gives null and its callers have to allow
    // for that.
    WriteSaveWith({{"usingDeckIdx", 5}});
    UserSaveData* block = UserSaveData::Ins();
    EXPECT_EQ(block->UsingDeck(), nullptr);
    test::LogRecorder log;
    block->DoSwapHero(1, 3);
    EXPECT_EQ(block->decks[1].heroIds, (std::vector<int32_t>{1, 2, 3}));
    // No id was changed, yet the call marks the block as it does after a real swap.
    EXPECT_TRUE(block->dirty);
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "does not exist"));
}

TEST_F(UserSaveDataTest, SpendingTheLastCoopPlayStartsTheCountdownAndTheChangeIsSaved) {
    WriteSaveWith({{"coopPlayTime", 1}});
    UserSaveData* block = UserSaveData::Ins();
    ASSERT_FALSE(block->dirty);
    std::vector<std::string> calls;
    Recorder recorder("r", calls);
    block->Subcribe(&recorder);
    calls.clear();

    block->UpdateCoopPlayTime();
    EXPECT_EQ(block->coopPlayTime, 0);
    EXPECT_TRUE(block->countDownPlayTime);
    // The test clock stands at 16:30, so 60 minutes lead to 17:30.
    EXPECT_EQ(block->coopNextRefreshTime, Local(2026, 3, 14, 17, 30)) << "now + coopRefreshMinutes";
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Coop"}));
    EXPECT_TRUE(block->dirty);

    // The timed or pause save writes dirty blocks only: the spent play must be among them.
    LocalData::Ins()->SaveAll(false);
    const json file = json::parse(Stored("UserSaveData"));
    EXPECT_EQ(file["coopPlayTime"], 0);
    EXPECT_EQ(file["countDownPlayTime"], true);
    EXPECT_EQ(file["coopNextRefreshTime"], "2026-03-14T17:30:00.0000000+07:00");

    // Ten minutes on, a second call finds no play left. The count must stay at 0 rather than go
    // negative, and a restarted countdown would show as 17:40.
    calls.clear();
    clock_->AdvanceSeconds(600);
    block->UpdateCoopPlayTime();
    EXPECT_EQ(block->coopPlayTime, 0);
    EXPECT_EQ(block->coopNextRefreshTime, Local(2026, 3, 14, 17, 30)) << "a running countdown is not restarted";
    EXPECT_TRUE(calls.empty());
}

TEST_F(UserSaveDataTest, SpendingACoopPlayThatIsNotTheLastStartsNoCountdown) {
    WriteSaveWith({{"coopPlayTime", 3}});
    UserSaveData* block = UserSaveData::Ins();
    std::vector<std::string> calls;
    Recorder recorder("r", calls);
    block->Subcribe(&recorder);
    calls.clear();
    block->UpdateCoopPlayTime();
    EXPECT_EQ(block->coopPlayTime, 2);
    EXPECT_FALSE(block->countDownPlayTime);
    // Observers hear of Coop when the countdown starts, not for a play spent while others are
    // left. The block is marked in both cases, so that the lower count reaches the file.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(block->dirty);
}

TEST_F(UserSaveDataTest, TheTutorialEndsAfterStepThree) {
    // A block made directly, without the store, is enough here, as the answer follows from
    // tutorialStep.
    UserSaveData block;
    const std::pair<int32_t, bool> cases[] = {{0, false}, {3, false}, {4, true}, {10, true}};
    for (const auto& [step, ended] : cases) {
        block.tutorialStep = step;
        EXPECT_EQ(block.TutorialEnded(), ended) << step;
    }
}

// ---- deck power ------------------------------------------------------------------------------

class DeckPowerTest : public UserSaveDataTest {
protected:
    void SetUp() override {
        // The base set-up runs in full first, then its item list is replaced with one hero of each
        // rarity, Legend included.
        UserSaveDataTest::SetUp();
        WriteAssets({{11, "Common", "Front"}, {21, "Rare", "Front"}, {31, "Unique", "Front"}, {41, "Legend", "Front"}});
    }
    void SetClasses(std::initializer_list<std::pair<int32_t, int32_t>> classes) {
        // The result of Find is used directly, so the ids passed in have to belong to heroes of
        // the inventory.
        for (const auto& [id, heroClass] : classes) UserInventory::Ins()->Find<Hero>(id)->SetClass(heroClass);
    }
};

TEST_F(DeckPowerTest, TheDeckPowerIsEachRaritysFactorTimesTheClass) {
    SetClasses({{11, 1}, {21, 2}, {31, 3}});
    // 1.5 x 1 + 1.5 x 2 + 2 x 3 = 10.5. An empty deck gives 0, and a repeated id counts twice: 6 +
    // 6 = 12. These numbers are exact in binary, so the floats can be compared for equality.
    EXPECT_EQ(UserDeck({11, 21, 31}).Power(), 10.5f);
    EXPECT_EQ(UserDeck().Power(), 0.0f);
    EXPECT_EQ(UserDeck({31, 31}).Power(), 12.0f);
}

TEST_F(DeckPowerTest, TheDeckPowerIsSummedInSinglePrecision) {
    WriteGameConfig(10, json::array({Row("Common", 0.1f), Row("Rare", 0.1f), Row("Unique", 0.1f)}));
    SetClasses({{11, 1}, {21, 1}, {31, 7}});
    // The expected sum is built step by step in float, since each addition rounds. Adding in
    // double and rounding once at the end gives another result. The assertion below makes sure
    // that these inputs show the difference, or the test would pass for either way of adding.
    float single = 0;
    for (const int32_t c : {1, 1, 7}) single += 0.1f * static_cast<float>(c);
    const double wide = 0.1f * 1.0 + 0.1f * 1.0 + 0.1f * 7.0;
    ASSERT_NE(single, static_cast<float>(wide)) << "the case tells the two apart";
    EXPECT_EQ(UserDeck({11, 21, 31}).Power(), single);
}

TEST_F(DeckPowerTest, AHeroNotOwnedOrWithoutARarityRowAddsNothingWithAWarning) {
    SetClasses({{11, 2}, {41, 5}});
    test::LogRecorder log;
    // Hero 11 alone counts: 1.5 x 2 = 3. The other ids add 0 and the sum goes on, so an outdated
    // id in a deck lowers its power without making the call fail.
    EXPECT_EQ(UserDeck({11, 99, 301, 41}).Power(), 3.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "is not an owned hero card"), 2) << "99 and the map skin 301";
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "has the rarity Legend, which has no row"), 1);
}

TEST_F(DeckPowerTest, ToHeroesGivesTheOwnedHeroOfEachIdOrNone) {
    // The result has one entry per id in deck order, with null in the place of a hero that is not
    // found. Positions therefore keep matching the deck, and callers must check for null.
    const std::vector<Hero*> heroes = UserDeck({21, 99, 11}).ToHeroes();
    ASSERT_EQ(heroes.size(), 3u);
    ASSERT_NE(heroes[0], nullptr);
    EXPECT_EQ(heroes[0]->DetailId(), 21);
    EXPECT_EQ(heroes[1], nullptr);
    ASSERT_NE(heroes[2], nullptr);
    EXPECT_EQ(heroes[2]->DetailId(), 11);
}

}  // namespace
}  // namespace gatehold
