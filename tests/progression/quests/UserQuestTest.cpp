/*
 * Follows a player's quests through their whole life: drawing a selection, refreshing it by the
 * local calendar, counting actions and paying claims. A test writes an asset, then takes the block
 * from UserQuest::Ins(), whose making already draws the first selection. From there actions and
 * claims go through the static calls, while callbacks on the block or the group record what was
 * announced. Time passes by moving the fixture's clock and calling UpdateGroups. Restarting and
 * asking for the block again shows what survived in the save.
 */
#include "progression/quests/UserQuest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "framework/items/UserCurrency.h"
#include "platform/Random.h"
#include "progression/CurrencyFacade.h"
#include "tests/platform/LogCapture.h"
#include "tests/progression/quests/QuestFixture.h"

namespace gatehold {
namespace {

using test::CoinBundle;
using test::GroupRow;
using test::QuestAssetJson;
using test::QuestRow;
using test::Require;

std::string Battle(int recordId, int count) { return test::BattleRequire(recordId, count); }

class UserQuestTest : public test::QuestFixture {};

// ---- Selection ----

TEST_F(UserQuestTest, ARefreshDrawsTheQuestsShownAlwaysFirstThenDistinctOthersUpToMaxQuest) {
    // A (shown always), B, C, D, E in a group of three.
    WriteQuests(QuestAssetJson({QuestRow(1, 7, Battle(11, 1), R"(, "showAlways": true)"), QuestRow(2, 7, Battle(21, 1)),
                                QuestRow(3, 7, Battle(31, 1)), QuestRow(4, 7, Battle(41, 1)), QuestRow(5, 7, Battle(51, 1))},
                               {GroupRow(7, true, 3, 1)}));
    // Holds the selections in the order drawn. Two quests out of the four others can come up in at
    // most 12 ordered ways, so more than 3 different ones over 12 seeds shows that the draw
    // follows the seed.
    std::set<std::vector<int32_t>> seen;
    for (uint64_t seed = 0; seed < 12; ++seed) {
        Wipe();
        // The seed has to be set before Ins(), because the selection is drawn while the block is
        // made.
        platform::Random::Default().Seed(seed);
        UserQuest* block = UserQuest::Ins();
        const std::vector<int32_t> ids = DetailIds(block->FindByGroup(7));
        ASSERT_EQ(ids.size(), 3u) << "seed " << seed;
        EXPECT_EQ(ids.front(), 1) << "the quest shown always leads the selection";
        EXPECT_NE(ids[1], ids[2]) << "a detail is drawn at most once";
        for (int32_t id : ids) EXPECT_TRUE(id >= 1 && id <= 5);
        seen.insert(ids);
    }
    EXPECT_GT(seen.size(), 3u) << "the two drawn quests vary with the random stream";
}

// maxQuest limits the drawing, not the quests shown always: with a limit of 2 and three of those,
// all three stay and none is drawn. A limit above the five details there are gives five.
TEST_F(UserQuestTest, SelectionSizeFollowsMaxQuestAndTheDetailsThereAre) {
    struct Case {
        const char* what;
        int maxQuest;
        int showAlways;  // the first N details are shown always
        std::vector<int32_t> expected;  // in order; empty: only the size is checked
        size_t size;
    };
    const std::vector<Case> cases = {
        {"maxQuest 0 holds all, in asset order", 0, 1, {1, 2, 3, 4, 5}, 5},
        {"a negative maxQuest holds all too", -1, 0, {1, 2, 3, 4, 5}, 5},
        {"fewer details than maxQuest: all of them", 9, 0, {}, 5},
        {"more shown always than maxQuest: all of those stay", 2, 3, {1, 2, 3}, 3},
        {"maxQuest equal to the shown-always count draws none", 2, 2, {1, 2}, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows;
        for (int id = 1; id <= 5; ++id)
            rows.push_back(QuestRow(id, 7, Battle(id * 10, 1), id <= c.showAlways ? R"(, "showAlways": true)" : ""));
        WriteQuests(QuestAssetJson(rows, {GroupRow(7, true, c.maxQuest, 1)}));
        Wipe();
        std::vector<int32_t> ids = DetailIds(UserQuest::Ins()->FindByGroup(7));
        EXPECT_EQ(ids.size(), c.size) << c.what;
        if (!c.expected.empty()) {
            EXPECT_EQ(ids, c.expected) << c.what;
        }
        // Sorting brings equal ids together, so std::unique reaching the end proves that no detail
        // was picked twice, including in the case whose order is left open.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << c.what;
    }
}

// ---- Refresh timing ----

TEST_F(UserQuestTest, ADailyGroupIsDueAfterEachLocalMidnightAndNotBefore) {
    WriteQuests(QuestAssetJson({QuestRow(1, 7, Battle(11, 1))}, {GroupRow(7, true, 1, 1)}));
    struct Step {
        int hour, minute, second, day;
        bool refreshes;
        const char* what;
    };
    // The block is made at 16:30 on day 0, so its first load refreshes at once.
    const std::vector<Step> steps = {
        {23, 59, 0, 0, false, "same day, a minute before midnight"},
        {0, 0, 0, 1, false, "midnight itself: the refresh time must have passed"},
        {0, 0, 1, 1, true, "a second after midnight"},
        {12, 0, 0, 1, false, "refreshed already this day"},
        {23, 59, 59, 1, false, "the last second of the day"},
        {0, 1, 0, 3, true, "two midnights later, one refresh"},
        {0, 2, 0, 3, false, "and not again"},
    };
    UserQuest* block = UserQuest::Ins();
    QuestGroup* group = block->FindQuestGroup(7);
    ASSERT_NE(group, nullptr);
    // Made in the afternoon of day 0, the group is due at the midnight that starts day 1, not 24
    // hours after its making.
    EXPECT_EQ(group->NextRefreshTime(), Local(0, 0, 1));
    int refreshes = 0;
    // Attached after the block exists, so the refresh done on its making is not counted.
    block->onQuestRefresh = [&](QuestGroup&) { ++refreshes; };
    for (const Step& step : steps) {
        clock_->Set(Local(step.hour, step.minute, step.day).AddSeconds(step.second));
        const int before = refreshes;
        // Adds progress before the groups are updated, so a value of 0 afterwards can only come
        // from the refresh and not from a quest that had not been touched.
        UserQuest::DoAction(GameActions::PlayBattleMatch(), 1);
        block->UpdateGroups();
        EXPECT_EQ(refreshes - before, step.refreshes ? 1 : 0) << step.what;
        if (step.refreshes) {
            EXPECT_EQ(Progress(block->FindQuest(1)), 0) << step.what << ": progress starts over";
            // The next time is counted from the day of the refresh: after the gap up to day 3 it
            // is the start of day 4, and the missed midnight is not made up for.
            EXPECT_EQ(group->NextRefreshTime(), Local(0, 0, step.day + 1)) << step.what;
        }
    }
}

// A period counts calendar days from the start of today. Refreshed at 23:59, the one-day group has
// a minute left, and the three-day group is due at the start of day 3, not 72 hours later.
TEST_F(UserQuestTest, AGroupRefreshedAt2359IsDueAgainOneMinuteLaterAndALongerPeriodCountsFromToday) {
    WriteQuests(QuestAssetJson({QuestRow(1, 7, Battle(11, 1)), QuestRow(2, 8, Battle(21, 1))},
                               {GroupRow(7, true, 1, 1), GroupRow(8, true, 1, 3)}));
    SetLocal(23, 59);
    UserQuest* block = UserQuest::Ins();
    EXPECT_EQ(block->FindQuestGroup(7)->NextRefreshTime(), Local(0, 0, 1));
    EXPECT_EQ(block->FindQuestGroup(8)->NextRefreshTime(), Local(0, 0, 3));
    // LastSeconds is the time left until the refresh, so it drops below 0 once that moment has
    // passed.
    EXPECT_NEAR(block->FindQuestGroup(7)->LastSeconds(), 60.0, 1e-6);
    clock_->Set(Local(0, 0, 1).AddSeconds(1));
    EXPECT_TRUE(block->FindQuestGroup(7)->CanRefresh());
    EXPECT_FALSE(block->FindQuestGroup(8)->CanRefresh());
    EXPECT_LT(block->FindQuestGroup(7)->LastSeconds(), 0);
}

TEST_F(UserQuestTest, AGroupWithoutRefreshHoldsEveryQuestForGoodAndGetsNewOnesOnLoad) {
    WriteQuests(QuestAssetJson({QuestRow(1, 7, Battle(11, 1)), QuestRow(2, 7, Battle(21, 1))}, {GroupRow(7, false, 1, 1)}));
    UserQuest* block = UserQuest::Ins();
    EXPECT_EQ(DetailIds(block->FindByGroup(7)), (std::vector<int32_t>{1, 2})) << "maxQuest plays no part";
    UserQuest::DoAction(GameActions::PlayBattleMatch(), 1);
    // Forty days are far more than the period of one day written in the asset, which must have no
    // effect while refreshing is off.
    SetLocal(10, 0, 40);
    block->UpdateGroups();
    EXPECT_EQ(Progress(block->FindQuest(1)), 1) << "never reset";
    WriteQuests(QuestAssetJson({QuestRow(1, 7, Battle(11, 1)), QuestRow(2, 7, Battle(21, 1)), QuestRow(3, 7, Battle(31, 1))},
                               {GroupRow(7, false, 1, 1)}));
    // The block is loaded again against the larger asset: quest 3 joins the group, and quest 1
    // keeps the progress it had.
    Restart();
    block = UserQuest::Ins();
    EXPECT_EQ(DetailIds(block->FindByGroup(7)), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Progress(block->FindQuest(1)), 1);
}

// ---- Progress and claims ----

TEST_F(UserQuestTest, AQuestOfThreeMatchesCanBeClaimedAfterThreeGoesOnCountingAndPaysOnce) {
    WriteQuests(QuestAssetJson({QuestRow(1, 7, Battle(11, 3), R"(, "reward": )" + CoinBundle(40))}, {GroupRow(7, true, 0, 1)}));
    UserQuest* block = UserQuest::Ins();
    Quest* quest = block->FindQuest(1);
    ASSERT_NE(quest, nullptr);
    std::vector<std::vector<int32_t>> updates;
    // Records one entry for each announcement. The two refused claims below must add none, so four
    // actions and one paid claim make five.
    block->onQuestUpdated = [&](const std::vector<Quest*>& quests) { updates.push_back(DetailIds(quests)); };
    for (int match = 1; match <= 2; ++match) EXPECT_TRUE(UserQuest::DoAction(GameActions::PlayBattleMatch(), 1));
    EXPECT_FALSE(quest->CanClaim());
    EXPECT_FALSE(UserQuest::DoClaim(*quest, 1)) << "not finished";
    EXPECT_EQ(Coin::Value(), 100);
    UserQuest::DoAction(GameActions::PlayBattleMatch(), 1);
    EXPECT_TRUE(quest->CanClaim());
    UserQuest::DoAction(GameActions::PlayBattleMatch(), 1);
    EXPECT_EQ(Progress(quest), 4) << "no upper bound";
    EXPECT_TRUE(quest->CanClaim());
    EXPECT_TRUE(block->HaveQuestReward(7));

    // 40 coins times 2 on top of the initial 100 give 180. The multiplier belongs to the claim
    // call and not to the quest.
    EXPECT_TRUE(UserQuest::DoClaim(*quest, 2));
    EXPECT_EQ(Coin::Value(), 180) << "the bundle times the multiplier";
    EXPECT_FALSE(UserQuest::DoClaim(*quest, 1)) << "a second claim is refused";
    EXPECT_EQ(Coin::Value(), 180);
    EXPECT_FALSE(block->HaveQuestReward(7));
    EXPECT_EQ(updates.size(), 5u) << "four actions and one claim";

    UserQuest::DoAction(GameActions::PlayBattleMatch(), 1);
    EXPECT_EQ(Progress(quest), 5) << "a claimed quest still counts";

    // The claim was written at once.
    Restart();
    EXPECT_TRUE(UserQuest::Ins()->FindQuest(1)->Claimed());
    EXPECT_EQ(Progress(UserQuest::Ins()->FindQuest(1)), 5);
}

TEST_F(UserQuestTest, SavedProgressFollowsTheRequirementsAsReauthored) {
    // Saved: quest 1 asks for two matches (record 11) and has one.
    WriteQuests(QuestAssetJson({QuestRow(1, 7, Battle(11, 2), R"(, "reward": )" + CoinBundle(40))}, {GroupRow(7, false, 0, 1)}));
    UserQuest::DoAction(GameActions::PlayBattleMatch(), 1);
    const std::string openChest = Require(12, test::kOpenChestAction, "Open Chest", 1);
    struct Case {
        const char* name;
        std::string requirements;
        std::vector<std::pair<int32_t, int32_t>> progress;  // action record id, value
        bool canClaim;
    };
    // Saved progress is carried over by action record id and not by position: with Open Chest put
    // in front, record 11 still has its 1 and the new record 12 starts at 0. A record no longer
    // asked for is dropped. When 11 is asked twice, the saved value goes to the first and the
    // second starts at 0, so one match does not pay for both.
    const Case cases[] = {
        {"unchanged", Battle(11, 2), {{11, 1}}, false},
        {"another action record", Battle(21, 1), {{21, 0}}, false},
        {"a requirement added", Battle(11, 1) + "," + openChest, {{11, 1}, {12, 0}}, false},
        {"one put before it", openChest + "," + Battle(11, 1), {{12, 0}, {11, 1}}, false},
        {"the same record asked twice", Battle(11, 1) + "," + Battle(11, 1), {{11, 1}, {11, 0}}, false},
        {"fewer matches asked", Battle(11, 1), {{11, 1}}, true},
        {"no requirement at all", "", {}, true},
    };
    ASSERT_EQ(Coin::Value(), 100);
    const std::string saved = Stored("UserQuest");
    const std::string wallet = Stored("UserCurrency");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both blocks are put back for each case, because a successful claim changes the quest and
        // the wallet, and the next case expects to start from 100 coins and an unclaimed quest.
        WriteSave("UserQuest", saved);
        WriteSave("UserCurrency", wallet);
        // Written before the restart, so the saved block is loaded against the changed
        // requirements.
        WriteQuests(QuestAssetJson({QuestRow(1, 7, c.requirements, R"(, "reward": )" + CoinBundle(40))}, {GroupRow(7, false, 0, 1)}));
        Restart();
        Quest* quest = UserQuest::Ins()->FindQuest(1);
        ASSERT_NE(quest, nullptr);
        std::vector<std::pair<int32_t, int32_t>> progress;
        for (const ActionProgress& entry : quest->progresses) progress.emplace_back(entry.actionId, entry.value);
        EXPECT_EQ(progress, c.progress);
        // GetRequire gives -1 for a record the quest does not ask for, so no progress entry may be
        // left without its requirement.
        for (const ActionProgress& entry : quest->progresses) EXPECT_NE(quest->GetRequire(entry.actionId), -1);
        EXPECT_EQ(quest->CanClaim(), c.canClaim);
        EXPECT_EQ(UserQuest::DoClaim(*quest, 1), c.canClaim);
        EXPECT_EQ(Coin::Value(), c.canClaim ? 140 : 100) << "paid only for what was done";
    }
}

TEST_F(UserQuestTest, AnActionNoQuestNamesLeavesTheBlockCleanAMismatchMarksAndSavesIt) {
    WriteQuests(QuestAssetJson({QuestRow(1, 7, Require(11, test::kOpenChestAction, "Open Chest", 1, "Chest", 7))},
                               {GroupRow(7, true, 0, 1)}));
    UserQuest* block = UserQuest::Ins();
    // Saving first gives a clean start, so a dirty flag seen later comes from the action under
    // test.
    block->Save();
    ASSERT_FALSE(block->dirty);
    EXPECT_FALSE(UserQuest::DoAction(GameActions::PlayDualMatch(), 1));
    EXPECT_FALSE(block->dirty);

    std::vector<std::string> heard;
    test::Recorder recorder("r", heard);
    block->Subcribe(&recorder);
    // Drops whatever the observer may have heard while subscribing, so the lists below hold the
    // action's announcements alone.
    heard.clear();
    block->dirty = false;
    const std::string before = Stored("UserQuest");
    // Quest 1 names Open Chest but wants chest 7, so nothing advances, yet the block is still
    // marked and saved. The flag alone could not tell this from an untouched block; the empty
    // announcement does.
    EXPECT_FALSE(UserQuest::DoAction(GameActions::OpenChest(8), 1)) << "the wrong chest";
    EXPECT_FALSE(block->dirty) << "marked and saved at once";
    EXPECT_EQ(heard, (std::vector<std::string>{"r:"})) << "an empty scope list reaches the catch-all observers";

    heard.clear();
    EXPECT_TRUE(UserQuest::DoAction(GameActions::OpenChest(7), 1));
    EXPECT_EQ(heard, (std::vector<std::string>{"r:1", "r:7"})) << "the quest's scope, then its group's";
    block->Unsubcribe(&recorder);
    EXPECT_EQ(Progress(block->FindQuest(1)), 1);
}

TEST_F(UserQuestTest, UnknownGroupsAreLoggedAndAnsweredFalse) {
    // Quest 2 names group 99, which the asset does not list.
    WriteQuests(QuestAssetJson({QuestRow(1, 7, Battle(11, 0)), QuestRow(2, 99, Battle(21, 0))}, {GroupRow(7, true, 0, 1)}));
    UserQuest* block = UserQuest::Ins();
    // Capturing starts after the block is made, so the errors found below come from the calls in
    // this test.
    test::LogCapture log;
    EXPECT_FALSE(block->HaveQuestReward(99));
    EXPECT_FALSE(block->HaveKeyReward(99));
    EXPECT_FALSE(UserQuest::DoClaimKeyReward(99, 10, 1));
    EXPECT_EQ(block->FindQuestGroup(99), nullptr);
    // The quest is built by hand from its detail. Its count of 0 makes it finished from the start,
    // so only the unknown group can be the reason for the refusal, and a refused claim must not
    // mark it as claimed.
    Quest stray(*QuestAsset::Ins()->Find(2));
    EXPECT_TRUE(stray.CanClaim());
    EXPECT_FALSE(UserQuest::DoClaim(stray, 1));
    EXPECT_FALSE(stray.Claimed());
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "no quest group has the id 99")) << log.Text();
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "names the quest group 99")) << log.Text();
}

// ---- Keys ----

std::string KeyGroup(int id, const std::string& rewards) { return test::KeyGroupRow(id, rewards); }
std::string KeyReward(int keys, int coins) { return test::KeyRewardRow(keys, CoinBundle(coins)); }

TEST_F(UserQuestTest, AQuestOfAKeyGroupPaysItsKeysOnceAndNoBundle) {
    // The quest carries both 5 keys and a bundle of 40 coins, to show that the group's kind
    // decides which of them is paid.
    WriteQuests(QuestAssetJson({QuestRow(1, 7, Battle(11, 1), R"(, "keyEarn": 5, "reward": )" + CoinBundle(40))},
                               {KeyGroup(7, KeyReward(10, 30))}));
    UserQuest* block = UserQuest::Ins();
    QuestGroup* group = block->FindQuestGroup(7);
    int keysFlown = 0, keyEvents = 0;
    // The group's callback passes the number of keys and the block's passes the group, and one
    // claim has to reach both.
    group->onKeyAdded = [&](int32_t keys) { keysFlown += keys; };
    block->onKeyAdded = [&](QuestGroup&) { ++keyEvents; };
    UserQuest::DoAction(GameActions::PlayBattleMatch(), 1);
    ASSERT_TRUE(UserQuest::DoClaim(*block->FindQuest(1), 1));
    EXPECT_EQ(group->Key(), 5);
    EXPECT_EQ(keysFlown, 5);
    EXPECT_EQ(keyEvents, 1);
    EXPECT_EQ(Coin::Value(), 100) << "a key group's quest applies no bundle";
    EXPECT_FALSE(UserQuest::DoClaim(*block->FindQuest(1), 1));
    EXPECT_EQ(group->Key(), 5);
    // 5 less 50 would be -45, and the count stops at 0.
    group->AddKey(-50);
    EXPECT_EQ(group->Key(), 0) << "keys never go negative";
}

// Claiming a key reward does not spend keys: with 20 of them both the 10 and the 20 thresholds
// pay, and 40 stays out of reach. The coins go from 100 to 130 with the first reward of 30, then
// to 270 with 70 paid twice.
TEST_F(UserQuestTest, AKeyRewardIsTakenOncePerPeriodAtItsThreshold) {
    WriteQuests(QuestAssetJson({QuestRow(1, 7, Battle(11, 1), R"(, "keyEarn": 20)")},
                               {KeyGroup(7, KeyReward(10, 30) + "," + KeyReward(20, 70) + "," + KeyReward(40, 500))}));
    UserQuest* block = UserQuest::Ins();
    QuestGroup* group = block->FindQuestGroup(7);
    std::vector<int32_t> claimedEvents;
    block->onKeyRewardClaimed = [&](QuestGroup&, int32_t key) { claimedEvents.push_back(key); };
    EXPECT_FALSE(block->HaveKeyReward(7));
    EXPECT_FALSE(UserQuest::DoClaimKeyReward(7, 10, 1)) << "no keys yet";

    UserQuest::DoAction(GameActions::PlayBattleMatch(), 1);
    UserQuest::DoClaim(*block->FindQuest(1), 1);
    ASSERT_EQ(group->Key(), 20);
    EXPECT_TRUE(block->HaveKeyReward(7));
    EXPECT_TRUE(UserQuest::DoClaimKeyReward(7, 10, 1));
    EXPECT_FALSE(UserQuest::DoClaimKeyReward(7, 10, 1)) << "a second claim right after grants nothing";
    EXPECT_EQ(Coin::Value(), 130);
    EXPECT_TRUE(block->HaveKeyReward(7)) << "20 is reached and not taken";
    EXPECT_FALSE(UserQuest::DoClaimKeyReward(7, 40, 1)) << "40 is not reached";
    // The number has to be a listed threshold; having 20 keys is not enough to claim at 15.
    EXPECT_FALSE(UserQuest::DoClaimKeyReward(7, 15, 1)) << "no reward at 15";
    EXPECT_TRUE(UserQuest::DoClaimKeyReward(7, 20, 2));
    EXPECT_EQ(Coin::Value(), 270);
    EXPECT_FALSE(block->HaveKeyReward(7));
    EXPECT_EQ(group->ClaimedKeys(), (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(claimedEvents, (std::vector<int32_t>{10, 20}));

    // The next period starts with no keys and every reward to take again.
    SetLocal(0, 1, 1);
    block->UpdateGroups();
    EXPECT_EQ(group->Key(), 0);
    EXPECT_TRUE(group->ClaimedKeys().empty());
    // CanClaim is true here with 0 keys, so it tells that the reward has not been taken, not that
    // it has been reached. HaveKeyReward takes both into account and stays false.
    EXPECT_TRUE(group->CanClaim(10));
    EXPECT_FALSE(block->HaveKeyReward(7));
}

TEST_F(UserQuestTest, ASavedGroupIsKeptWithinItsInvariants) {
    WriteQuests(QuestAssetJson({QuestRow(1, 7, Battle(11, 1))}, {KeyGroup(7, KeyReward(10, 30))}));
    UserQuest::Ins()->Save();
    Restart();
    // A hand-edited save: negative keys, a threshold listed twice.
    std::string saved = Stored("UserQuest");
    const auto at = saved.find("\"key\":0,\"claimedKeys\":[]");
    // Makes sure the text to be edited is there in exactly this form. If the save format changes,
    // the test stops here with the saved text shown, instead of replacing at an invalid position.
    ASSERT_NE(at, std::string::npos) << saved;
    saved.replace(at, std::string("\"key\":0,\"claimedKeys\":[]").size(), "\"key\":-4,\"claimedKeys\":[10,10]");
    WriteSave("UserQuest", saved);
    Restart();
    UserQuest* block = UserQuest::Ins();
    // After loading and updating, -4 keys have become 0 and the doubled threshold is listed once.
    block->UpdateGroups();
    EXPECT_EQ(block->FindQuestGroup(7)->Key(), 0);
    EXPECT_EQ(block->FindQuestGroup(7)->ClaimedKeys(), (std::vector<int32_t>{10}));
    // The corrected block counts as changed, so the next save writes the repaired values over the
    // edited ones.
    EXPECT_TRUE(block->dirty);
}

}  // namespace
}  // namespace gatehold
