/*
 * Drives the pass held in UserSaveData through the stats it listens to, then checks its level and
 * ids, the balances, the notices, the mirrored document and the blocks on disk. SetUp writes small
 * definitions and loads the save block first, because a pass hears changes from the moment it is
 * loaded. Growth of the season's stat becomes experience, experience pays for rows, and a passed
 * row puts bundle ids on a waiting list, from which a claim pays them and moves them to the taken
 * list. Restart begins a new run from what was stored.
 */
#include "progression/battlepass/BattlePass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/GameConfig.h"
#include "framework/data/LocalData.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "framework/items/ItemAsset.h"
#include "framework/rewards/RewardHandler.h"
#include "matches/FireStore.h"
#include "progression/CurrencyFacade.h"
#include "progression/battlepass/BattlePassAsset.h"
#include "tests/framework/UserBlockFixture.h"

namespace gatehold {
namespace {

using nlohmann::json;
using test::Recorder;
using Ids = std::vector<int32_t>;

// AddWins finds the stat by name, so it and the definition in SetUp share this string.
constexpr const char* kWins = "Win Count";

// Season 1 counts kills over six rows costing 10, 20, ... 60; season 2 counts wins over two rows
// of 5. Row n's free bundle (id n1) pays 100 * n coins, its paid one (id n2) 10 * n cash; season 2
// numbers its bundles from 1000.
json Season(int32_t id, int32_t statId, const std::vector<int32_t>& costs) {
    json rows = json::array();
    // The offset keeps the bundle ids of the two seasons apart: row 1 has 11 and 12 in season 1,
    // and 1011 and 1012 in season 2.
    const int32_t base = id == 1 ? 0 : 1000;
    for (size_t i = 0; i < costs.size(); ++i) {
        const int32_t level = static_cast<int32_t>(i) + 1;
        const auto bundle = [&](int32_t bundleId, int32_t currency, int32_t amount) {
            // Equal min and max fix the payout, so balances can be compared exactly.
            return json{{"id", bundleId},
                        {"name", "Level " + std::to_string(level)},
                        {"currencies", json::array({{{"contentId", currency}, {"amount", {{"min", amount}, {"max", amount}}}}})}};
        };
        rows.push_back({{"level", level},
                        {"requireValue", costs[i]},
                        {"reward", bundle(base + level * 10 + 1, 1, 100 * level)},
                        {"paidReward", bundle(base + level * 10 + 2, 2, 10 * level)}});
    }
    return {{"id", id}, {"seasonDays", 30}, {"requireStatId", statId}, {"requireDescription", "{0} kills to go"},
            {"battlePassLevels", rows}};
}

// A cost is what one row takes, not a running total. Passing the first two rows takes 30 kills,
// the first four 100 and the whole ladder 210.
const json kKillSeason = Season(1, 1012, {10, 20, 30, 40, 50, 60});
const json kWinSeason = Season(2, 1010, {5, 5});

class BattlePassTest : public test::UserBlockFixture {
protected:
    void SetUp() override {
        UserBlockFixture::SetUp();
        const auto stat = [](int32_t id, const char* name) {
            return json{{"id", id}, {"name", name}, {"type", "Int"}, {"initValue", {{"m_Type", "Int"}, {"m_IntValue", 0}}}};
        };
        // The ids tie the data together: the seasons count stats 1010 and 1012, the bundles pay
        // currencies 1 and 2, and item 301 below belongs to item definition 3.
        WriteDefinitions(json{{"currencies", json::array({{{"id", 1}, {"name", "Coin"}}, {{"id", 2}, {"name", "Cash"}}})},
                              {"userData",
                               {{"stats", json::array({stat(1010, kWins), stat(1012, UserProperty::kKillCount),
                                                       stat(1013, UserProperty::kPaidBattlePass)})}}},
                              {"items", json::array({{{"id", 3}, {"name", "MapSkin"}}})}}
                             .dump());
        // The save block is written only beside every asset it is judged against.
        test::Put(config_ / "GameAssets/ItemAsset.json",
                  json{{"items", json::array({{{"id", 301}, {"name", "Meadow"}, {"definitionId", 3}, {"initAmount", 1}}})}}.dump());
        ItemAsset::Reload();
        test::Put(config_ / "GameAssets/GameConfig.json", "{}");
        GameConfig::Reload();
        // One season is the default. A test that needs two writes them itself and then wipes the
        // save, so that the pass starts over the new list.
        WriteSeasons({kKillSeason});
        // A new block starts its first season, which resets the kills: loaded first, the pass
        // hears every change the test makes.
        UserSaveData::Ins();
    }
    void WriteSeasons(const std::vector<json>& seasons) {
        test::Put(config_ / "GameAssets/BattlePassAsset.json", json{{"seasons", json(seasons)}}.dump());
        BattlePassAsset::Reload();
    }

    // Looked up at every call, so the helpers reach the current block after a Wipe or a Restart.
    static BattlePass& Pass() { return UserSaveData::Ins()->battlePass; }
    static void AddKills(int32_t n) { UserData::AddStatValue(UserProperty::kKillCount, StatValue(n)); }
    static void SetKills(int32_t n) { UserData::SetStatValue(UserProperty::kKillCount, StatValue(n)); }
    static void AddWins(int32_t n) { UserData::AddStatValue(kWins, StatValue(n)); }
    static void BuyPaidTrack() { UserProperty::SetPaidBattlePass(StatValue(1)); }
    // Needs a level that has a row, 1 to 6 in the kill season. Find gives null for level 7, and
    // the result is dereferenced here.
    static const BattlePassLevel& Row(int32_t level) { return *Pass().SeasonConfig()->Find(level); }
    // Where the pass stands, as a test reads it at a glance.
    static void ExpectAt(int32_t level, int32_t exp, const Ids& canClaim) {
        EXPECT_EQ(Pass().level, level);
        EXPECT_EQ(Pass().EXP(), exp);
        // The list is compared in order, so the tests also fix the sequence in which rewards are
        // unlocked.
        EXPECT_EQ(Pass().canClaimRewards, canClaim);
    }
};

// ---- experience and the level loop ----------------------------------------------------------

TEST_F(BattlePassTest, GrowthOfTheSeasonStatPassesEveryLevelItPaysFor) {
    struct Case {
        const char* what;
        int32_t level;  // where the pass starts, with no experience
        bool paid;
        int32_t kills;
        int32_t wantLevel;
        int32_t wantExp;
        Ids wantCanClaim;
    };
    // From level 1, 35 kills pay 10 and 20 and leave 5 at level 3. From level 6, 75 pay 60 and
    // leave 15. A jump of 1000 pays all 210 and leaves 790 at level 7, which has no row, so
    // further experience just adds up.
    const Case cases[] = {
        {"short of the first cost", 1, false, 9, 1, 9, {}},
        {"exactly the first cost", 1, false, 10, 2, 0, {11}},
        {"two levels and some at once", 1, false, 35, 3, 5, {11, 21}},
        {"two levels at once, paid track owned", 1, true, 35, 3, 5, {11, 12, 21, 22}},
        {"the last row is passed too", 6, false, 60, 7, 0, {61}},
        {"the last row, paid track owned", 6, true, 75, 7, 15, {61, 62}},
        {"every row in one jump", 1, false, 1000, 7, 790, {11, 21, 31, 41, 51, 61}},
        {"a complete ladder unlocks nothing more", 7, true, 500, 7, 500, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wipe();
        UserProperty::SetPaidBattlePass(StatValue(c.paid ? 1 : 0));
        // Setting the level by hand unlocks nothing for the rows below it, so a case that starts
        // at 6 expects the ids of row 6 alone.
        Pass().level = c.level;
        Pass().canClaimRewards.clear();
        AddKills(c.kills);
        ExpectAt(c.wantLevel, c.wantExp, c.wantCanClaim);
    }
}

TEST_F(BattlePassTest, ACompleteLadderShowsEveryRowPassedAndCostsNothingMore) {
    Pass().level = 6;
    // One kill short of the last cost. Require and the description still give the row's whole cost
    // of 60, not the single kill that remains.
    AddKills(59);
    EXPECT_FALSE(Pass().Complete());
    EXPECT_FALSE(Pass().Passed(6));
    EXPECT_EQ(Pass().Require(), 60);
    EXPECT_EQ(Pass().RequireDescription(), "60 kills to go");

    AddKills(1);
    EXPECT_TRUE(Pass().Complete());
    for (int32_t row = 1; row <= 6; ++row) EXPECT_TRUE(Pass().Passed(row)) << row;
    // Rows 0 and 7 do not exist, so they do not count as passed even on a complete ladder.
    EXPECT_FALSE(Pass().Passed(0));
    EXPECT_FALSE(Pass().Passed(7));
    EXPECT_EQ(Pass().Require(), 0);
    EXPECT_EQ(Pass().SeasonConfig()->Find(Pass().level), nullptr);
    EXPECT_EQ(Pass().canClaimRewards, (Ids{61}));

    // Taken, the last reward stays taken however much more experience comes.
    ASSERT_TRUE(Pass().ClaimReward(Row(6), false));
    // The ladder is complete and id 61 is taken, so 200 more kills must neither raise the level
    // past 7 nor list the reward again.
    AddKills(200);
    EXPECT_EQ(Pass().level, 7);
    EXPECT_TRUE(Pass().canClaimRewards.empty());
}

TEST_F(BattlePassTest, AFallOfTheStatGivesNothingAndTheNextGrowthCountsFromTheLowerValue) {
    // 25 kills pay the first cost of 10 and leave 15 at level 2.
    SetKills(25);
    ExpectAt(2, 15, {11});
    // The fall takes no experience back, but lastValue follows the stat down to 5.
    SetKills(5);
    ExpectAt(2, 15, {11});
    EXPECT_EQ(Pass().lastValue, 5);
    // Growth is 12 - 5 = 7, which makes 22 experience, pays 20 and leaves 2. Counted from the old
    // 25 there would be no growth at all.
    SetKills(12);
    ExpectAt(3, 2, {11, 21});
}

TEST_F(BattlePassTest, TheExperienceAndItsLevelsReachTheDiskWithTheKillsThatEarnedThem) {
    // The end of a match adds the kills inside one write with the rest of what it changes.
    {
        // The write happens when this object goes out of scope, so the stored block is read after
        // the inner braces close.
        LocalData::WriteTogether matchEnd;
        AddKills(35);
    }
    const platform::SaveJson::Value saved = StoredValue("UserSaveData");
    // A number that is missing from the stored block reads as -1 and fails the comparison.
    EXPECT_EQ(saved.Find("battlePass")->Find("level")->GetInt64().value_or(-1), 3);
    EXPECT_EQ(saved.Find("battlePass")->Find("lastValue")->GetInt64().value_or(-1), 35);
    Restart();
    EXPECT_EQ(UserProperty::KillCount(), StatValue(35));
    ExpectAt(3, 5, {11, 21});
    EXPECT_EQ(Pass().lastValue, 35) << "the restored kills count no second time";
}

TEST_F(BattlePassTest, KillsWrittenWithoutThePassAreCountedAtTheNextStartAndOnlyOnce) {
    AddKills(35);
    // A run killed after the stats went out alone: the pass's file lags behind them.
    UserData::Ins()->Save();
    const std::string lagging = Stored("UserSaveData");
    Restart();
    // Compared before Pass() is used again, which shows that the restart left the pass's stored
    // block as it was.
    ASSERT_EQ(Stored("UserSaveData"), lagging);
    ExpectAt(3, 5, {11, 21});
    // A second restart finds the same 35 kills. Were they counted again, the pass would move on to
    // level 4.
    Restart();
    ExpectAt(3, 5, {11, 21});
}

// ---- the paid track --------------------------------------------------------------------------

TEST_F(BattlePassTest, ThePaidTrackBoughtLateUnlocksThePaidRewardOfEveryPassedRowAtOnce) {
    // 100 kills pay 10, 20, 30 and 40 exactly, so rows 1 to 4 are passed and the pass stands at
    // row 5 with nothing over.
    AddKills(100);
    ExpectAt(5, 0, {11, 21, 31, 41});
    FireStore::SetHasDocument(true);
    std::vector<std::string> calls;
    Recorder recorder("r", calls);
    UserSaveData::Ins()->Subcribe(&recorder, {UserSaveData::kBattlePass});
    // Cleared after subscribing, so the list holds just the notices that the purchase causes.
    calls.clear();

    BuyPaidTrack();
    // A late purchase appends the paid ids behind the free ones already waiting. Row 5 is not
    // passed, so 52 is missing.
    EXPECT_EQ(Pass().canClaimRewards, (Ids{11, 21, 31, 41, 12, 22, 32, 42}));
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Battle Pass"}));
    EXPECT_EQ(FireStore::LoadedUserData()->BattlePass.CanClaimRewards, Pass().canClaimRewards) << "mirrored";
    // A value of 2 also counts as owned. The change is heard again but finds every paid id of a
    // passed row already listed.
    UserProperty::SetPaidBattlePass(StatValue(2));
    EXPECT_EQ(Pass().canClaimRewards.size(), 8u) << "nothing twice";
    // These kills pay for row 5, and with the track owned both of its ids arrive together.
    AddKills(50);
    EXPECT_EQ(Pass().canClaimRewards, (Ids{11, 21, 31, 41, 12, 22, 32, 42, 51, 52}));
    // The recorder is a local object, so it has to leave the list of listeners before it goes out
    // of scope.
    UserSaveData::Ins()->Unsubcribe(&recorder);
}

TEST_F(BattlePassTest, ThePaidTrackOfAStartWithPassedRowsIsHeardAtLoadAndTheCompleteLadderGivesItsLastPaidReward) {
    AddKills(1000);
    ASSERT_TRUE(Pass().Complete());
    // Id 21 is taken before the restart, to show that the later unlock of paid rewards adds 22
    // without listing 21 again.
    ASSERT_TRUE(Pass().ClaimReward(Row(2), false));
    UserSaveData::Ins()->Save();
    // Bought on another device: the stat comes back with the restored document, before the pass
    // of this start listens.
    Restart();
    UserProperty::SetPaidBattlePass(StatValue(1));
    // This is the first use of the pass since the restart, and it has to find the track owned
    // without having heard the change.
    EXPECT_EQ(Pass().canClaimRewards, (Ids{11, 31, 41, 51, 61, 12, 22, 32, 42, 52, 62}));
    EXPECT_EQ(Pass().claimedRewards, (Ids{21}));
}

TEST_F(BattlePassTest, AnUnlockedIdIsListedOnceAndATakenOneIsNotListedAgain) {
    struct Case {
        const char* what;
        Ids canClaim;
        Ids claimed;
        int32_t add;
        Ids want;
    };
    const Case cases[] = {
        {"a new id is appended", {11}, {}, 21, {11, 21}},
        {"an id already waiting", {11, 21}, {}, 11, {11, 21}},
        {"an id already taken", {21}, {11}, 11, {21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists are replaced for each case, so nothing carries over from the case before.
        Pass().canClaimRewards = c.canClaim;
        Pass().claimedRewards = c.claimed;
        Pass().AddCanClaimedReward(c.add);
        EXPECT_EQ(Pass().canClaimRewards, c.want);
        EXPECT_EQ(Pass().claimedRewards, c.claimed);
    }
}

// ---- taking a reward ------------------------------------------------------------------------

TEST_F(BattlePassTest, AClaimPaysTheUnlockedBundleOnceMovesItsIdAndTellsTheScreens) {
    BuyPaidTrack();
    // The track is owned before the kills come, so a row adds its free id and then its paid one.
    // Bought late, the paid ids would all follow the free ones.
    AddKills(30);
    ASSERT_EQ(Pass().canClaimRewards, (Ids{11, 12, 21, 22}));
    FireStore::SetHasDocument(true);
    std::vector<std::string> calls;
    Recorder recorder("r", calls);
    UserSaveData::Ins()->Subcribe(&recorder, {UserSaveData::kBattlePass});
    calls.clear();

    // Row 2's paid bundle is id 22 and pays 10 * 2 = 20 cash. The other three ids stay waiting, in
    // their old order.
    EXPECT_TRUE(Pass().ClaimReward(Row(2), true));
    EXPECT_EQ(Cash::Value(), 20);
    EXPECT_EQ(Coin::Value(), 0);
    EXPECT_EQ(Pass().canClaimRewards, (Ids{11, 12, 21}));
    EXPECT_EQ(Pass().claimedRewards, (Ids{22}));
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Battle Pass"}));
    EXPECT_EQ(FireStore::LoadedUserData()->BattlePass.ClaimedRewards, (Ids{22}));
    EXPECT_EQ(FireStore::LoadedUserData()->BattlePass.CanClaimRewards, (Ids{11, 12, 21}));

    // Taken ids are appended in the order of the claims, so 11 comes after 22 although its row is
    // lower.
    EXPECT_TRUE(Pass().ClaimReward(Row(1), false));
    EXPECT_EQ(Coin::Value(), 100);
    EXPECT_EQ(Pass().claimedRewards, (Ids{22, 11}));
    UserSaveData::Ins()->Unsubcribe(&recorder);
}

TEST_F(BattlePassTest, AClaimOfABundleThatIsNotUnlockedChangesNothing) {
    // 30 kills pass rows 1 and 2. The claim pays 100 coins and leaves id 21 waiting, the state
    // that the refusals below must not disturb.
    AddKills(30);
    ASSERT_TRUE(Pass().ClaimReward(Row(1), false));
    const BattlePass before = Pass();
    struct Case {
        const char* what;
        int32_t level;
        bool paid;
    };
    const Case cases[] = {
        {"taken already", 1, false},
        {"a row not passed", 3, false},
        {"a paid reward without the paid track", 2, true},
    };
    std::vector<std::string> calls;
    Recorder recorder("r", calls);
    UserSaveData::Ins()->Subcribe(&recorder, {UserSaveData::kBattlePass});
    calls.clear();
    // The write counter is read here and compared after the loop: a refused claim must not write
    // or send a notice.
    const int writes = LocalData::Problems().writes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Pass().ClaimReward(Row(c.level), c.paid));
        EXPECT_EQ(Coin::Value(), 100);
        EXPECT_EQ(Cash::Value(), 0);
        EXPECT_EQ(Pass().canClaimRewards, before.canClaimRewards);
        EXPECT_EQ(Pass().claimedRewards, before.claimedRewards);
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(LocalData::Problems().writes, writes);
    // Id 21 is waiting in the copied state too, so the refusal comes from the pass being a copy
    // and not from the reward.
    BattlePass copy = Pass();
    EXPECT_FALSE(copy.ClaimReward(Row(2), false)) << "a copy of the pass cannot write what it pays";
    UserSaveData::Ins()->Unsubcribe(&recorder);
}

TEST_F(BattlePassTest, AClaimKilledAtEachWriteLeavesItPaidAndTakenOrNeitherAndPaysOnce) {
    AddKills(10);
    // Puts the whole state on disk first, so that the folder copy and the two texts below describe
    // the same moment before the claim.
    LocalData::Ins()->ForceSave();
    // The copy lies beside the data folder and not inside it, so it outlives the removal of that
    // folder further down.
    const std::filesystem::path beforeClaim = data_.Path().parent_path() / (data_.Path().filename().string() + "-before");
    // Clears what an interrupted earlier run may have left, so that old files cannot mix with the
    // copy.
    std::filesystem::remove_all(beforeClaim);
    std::filesystem::copy(data_.Path(), beforeClaim);
    const std::string passBefore = Stored("UserSaveData");
    const std::string coinsBefore = Stored("UserCurrency");

    // Nothing of the claim is on the disk while the bundle is being paid: all of it goes out in
    // the one write that closes the claim.
    std::vector<bool> unchangedWhilePaying;
    // The hook runs while the bundle is being paid and notes whether both stored blocks still read
    // as before. One true in the list also shows that it ran exactly once.
    RewardHandler::onReceivedReward = [&](RewardResults&) {
        unchangedWhilePaying.push_back(Stored("UserSaveData") == passBefore && Stored("UserCurrency") == coinsBefore);
    };
    const int writes = LocalData::Problems().writes;
    ASSERT_TRUE(Pass().ClaimReward(Row(1), false));
    // The hook is shared and the lambda refers to locals of this test, so it is taken off before
    // they end.
    RewardHandler::onReceivedReward = nullptr;
    EXPECT_EQ(LocalData::Problems().writes, writes + 2) << "the pass and the balances, when the claim closes";
    EXPECT_EQ(unchangedWhilePaying, (std::vector<bool>{true}));
    EXPECT_NE(Stored("UserSaveData"), passBefore);
    EXPECT_NE(Stored("UserCurrency"), coinsBefore);

    // Killed after the write: paid and taken, and a second claim pays nothing.
    Restart();
    EXPECT_EQ(Coin::Value(), 100);
    EXPECT_EQ(Pass().claimedRewards, (Ids{11}));
    EXPECT_FALSE(Pass().ClaimReward(Row(1), false));
    EXPECT_EQ(Coin::Value(), 100);

    // Killed before it: neither, and the claim is still there to make, once.
    test::ResetProcess();
    // Replacing the folder with the earlier copy plays a run that ended before the claim reached
    // the disk: id 11 waits and no coins were paid.
    std::filesystem::remove_all(data_.Path());
    std::filesystem::copy(beforeClaim, data_.Path());
    std::filesystem::remove_all(beforeClaim);
    Restart();
    EXPECT_EQ(Coin::Value(), 0);
    EXPECT_EQ(Pass().canClaimRewards, (Ids{11}));
    EXPECT_TRUE(Pass().ClaimReward(Row(1), false));
    EXPECT_EQ(Coin::Value(), 100);
}

// ---- seasons --------------------------------------------------------------------------------

TEST_F(BattlePassTest, EachSeasonChangeAlternatesBetweenTwoSeasonsAndRepeatsTheOnlyOne) {
    struct Case {
        const char* what;
        std::vector<json> seasons;
        Ids wantIds;  // the season after each of three changes
    };
    const Case cases[] = {
        {"two seasons", {kKillSeason, kWinSeason}, {2, 1, 2}},
        {"one season", {kKillSeason}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSeasons(c.seasons);
        // The wipe comes after the seasons are written, so the new block starts over this case's
        // list.
        Wipe();
        // Fixes the starting point, so that the first change leads to season 2 when there are two
        // and back to 1 when there is one.
        Pass().seasonId = 1;
        Ids seen;
        for (int i = 0; i < 3; ++i) {
            UserSaveData::Ins()->UpdateNextSeason();
            seen.push_back(Pass().seasonId);
        }
        EXPECT_EQ(seen, c.wantIds);
    }
}

TEST_F(BattlePassTest, ASeasonOnAnotherStatCountsOnlyWhatThatStatGainsFromItsStart) {
    WriteSeasons({kKillSeason, kWinSeason});
    Wipe();
    Pass().seasonId = 1;
    // Two changes of the running game's timer: the pass listens to the season stat of each.
    UserSaveData::Ins()->UpdateNextSeason();
    ASSERT_EQ(Pass().seasonId, 2);
    UserSaveData::Ins()->UpdateNextSeason();
    ASSERT_EQ(Pass().seasonId, 1);
    // The 40 wins do not belong to this season's stat. The 15 kills pay 10 and leave 5.
    AddWins(40);
    AddKills(15);
    ExpectAt(2, 5, {11});

    // The change to wins puts the pass back at level 1 with empty lists, resets the kills and
    // takes the 40 wins already made as the value to count from.
    UserSaveData::Ins()->UpdateNextSeason();
    ASSERT_EQ(Pass().seasonId, 2);
    EXPECT_EQ(Pass().lastValue, 40) << "the wins so far are not this season's";
    ExpectAt(1, 0, {});
    EXPECT_EQ(UserProperty::KillCount(), StatValue(0));
    AddKills(30);
    ExpectAt(1, 0, {});
    // The stat goes from 40 to 47. The 7 gained pay the first cost of 5 and leave 2, and the
    // unlocked id is row 1 of season 2.
    AddWins(7);
    ExpectAt(2, 2, {1011});

    // Back on kills: their reset at the change leaves nothing to count.
    UserSaveData::Ins()->UpdateNextSeason();
    ASSERT_EQ(Pass().seasonId, 1);
    // Wins no longer count, and the 30 kills made during the last season are gone with the reset,
    // so the pass stays at the start.
    AddWins(9);
    ExpectAt(1, 0, {});
    AddKills(10);
    ExpectAt(2, 0, {11});
}

TEST_F(BattlePassTest, ASeasonRenewedAtLoadOntoAnotherStatGrantsNoneOfItsHistory) {
    WriteSeasons({kKillSeason, kWinSeason});
    Wipe();
    Pass().seasonId = 1;
    // This end of the season has been reached when the block is next loaded, so the change happens
    // during the load and not through a call to UpdateNextSeason.
    Pass().nextSeasonRefresh = platform::DateTime(2026, 3, 14, 0, 0, 0, platform::DateTimeKind::Local);
    UserSaveData::Ins()->Save();
    // The wins come after the pass is saved and are stored on their own. The next start therefore
    // meets a stat far ahead of the saved pass, and still has to grant nothing for it.
    AddWins(40);
    UserData::Ins()->Save();

    Restart();
    ASSERT_EQ(Pass().seasonId, 2) << "ended today: renewed at this load";
    EXPECT_EQ(Pass().lastValue, 40);
    ExpectAt(1, 0, {});
    // Five new wins pay the first row exactly. Had the 40 been counted as well, both rows would
    // have been passed.
    AddWins(5);
    ExpectAt(2, 0, {1011});
    AddKills(50);
    ExpectAt(2, 0, {1011});
}

TEST_F(BattlePassTest, ALevelTheSeasonCannotHoldReadsAsTheNearestItCan) {
    struct Case {
        int32_t saved;
        int32_t loaded;
    };
    // Six rows allow levels 1 to 7, with 7 meaning that the ladder is complete. Values below go to
    // 1, 9 comes down to 7, and 7 and 3 load unchanged.
    for (const Case c : {Case{0, 1}, Case{-4, 1}, Case{9, 7}, Case{7, 7}, Case{3, 3}}) {
        SCOPED_TRACE(c.saved);
        Wipe();
        // Stored as it stands, since the level is brought into range when it is loaded.
        Pass().level = c.saved;
        UserSaveData::Ins()->Save();
        Restart();
        EXPECT_EQ(Pass().level, c.loaded);
    }
}

TEST_F(BattlePassTest, APassGoingAwayStopsListening) {
    AddKills(10);
    ASSERT_EQ(Pass().level, 2);
    // The stats block of a new run hears only the new run's pass; a pass of another run, or one
    // that went out of scope, would be reached after its end (ASan sees that).
    Restart();
    UserSaveData::Ins();
    // The first ten kills were not saved and ended with their run. These 30 therefore pay 10 and
    // 20 from level 1 and leave nothing over.
    AddKills(30);
    ExpectAt(3, 0, {11, 21});
    {
        // This second pass listens to the same stat as the live one and goes out of scope with the
        // inner braces, after one kill that both hear.
        BattlePass local;
        local.seasonId = 1;
        local.SubcribeUserStat();
        AddKills(1);
    }
    // With the one kill made inside the braces this makes 30, the cost of row 3. A pass that had
    // missed or doubled a kill would not stand at exactly 0.
    AddKills(29);
    ExpectAt(4, 0, {11, 21, 31});
    // A pass that has ended must not be reached through the paid stat either. The live one adds
    // the paid ids of its three passed rows.
    BuyPaidTrack();
    EXPECT_EQ(Pass().canClaimRewards, (Ids{11, 21, 31, 12, 22, 32}));
}

}  // namespace
}  // namespace gatehold
