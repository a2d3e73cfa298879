/*
 * Pins down when the user block pays an achievement, what it announces, and how claims survive a
 * restart. A test writes an asset, takes the block, sets stats and calls Claim with the normal or
 * the VIP flag, then compares the result code, the balances and the recorded events. Restart and
 * Wipe come between the block and its next use, so block and achievements are looked up again
 * after either instead of keeping old pointers.
 */
#include "progression/achievements/UserAchievement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "tests/platform/LogCapture.h"
#include "tests/progression/achievements/AchievementFixture.h"

namespace gatehold {
namespace {

using test::AchievementAssetJson;
using test::AchievementRow;
using test::kTrophyStat;
using test::kVipStat;
using test::kWinStat;
using test::Requirement;

class UserAchievementTest : public test::AchievementFixture {
protected:
    // Records the block's events in order.
    void Listen(UserAchievement& block) {
        // The handlers belong to the block they are set on, so Listen is called again once a test
        // takes a new block and wants its events. Both write into one list, which keeps their
        // relative order.
        block.onAchievementRemoved = [this](Achievement& a) { events_.push_back("removed " + std::to_string(a.DetailId())); };
        block.onClaimReward = [this](Achievement& a, const RewardDetail&) { events_.push_back("claim " + std::to_string(a.DetailId())); };
    }
    std::vector<std::string> events_;
};

// Each case lists claims in order with the result expected from each, then the balances and flags
// after the last one. A refused claim must leave coins, cash, flags and events as they were.
TEST_F(UserAchievementTest, AClaimPaysItsBundleOnceAndOnlyWhatTheAchievementAndThePlayerAllow) {
    struct Step {
        bool vip;
        AchievementClaim expected;
    };
    struct Case {
        const char* what;
        std::vector<std::string> requirements;
        int32_t trophies;
        int32_t vip;
        std::vector<Step> claims;
        double coins;  // the balances after every claim
        double cash;
        bool claimed;
        bool vipClaimed;
    };
    // Thresholds are inclusive: 59 trophies miss 60, and 60 meet it. With two requirements one is
    // enough: 10 trophies miss 500, but a win count of 0 meets the required 0. Balances start at
    // 100 coins and 0 cash, so the last case ends at 100 + 100 and 0 + 5.
    const std::vector<Case> cases = {
        {"not met", {Requirement(kTrophyStat, 60)}, 59, 1, {{false, AchievementClaim::NotMet}, {true, AchievementClaim::NotMet}}, 100, 0, false, false},
        {"met exactly at the threshold", {Requirement(kTrophyStat, 60)}, 60, 0, {{false, AchievementClaim::Done}}, 200, 0, true, false},
        {"met by one requirement of two (any of them)",
         {Requirement(kTrophyStat, 500), Requirement(kWinStat, 0)}, 10, 0, {{false, AchievementClaim::Done}}, 200, 0, true, false},
        {"VIP reward without VIP", {Requirement(kTrophyStat, 60)}, 61, 0, {{true, AchievementClaim::NotVip}}, 100, 0, false, false},
        {"VIP reward with VIP", {Requirement(kTrophyStat, 60)}, 61, 1, {{true, AchievementClaim::Done}}, 100, 5, false, true},
        {"twice", {Requirement(kTrophyStat, 60)}, 61, 1,
         {{false, AchievementClaim::Done}, {false, AchievementClaim::Claimed}, {true, AchievementClaim::Done}, {true, AchievementClaim::Claimed}},
         200, 5, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written before the wipe, so the block taken after it is made from this case's row and
        // carries no claims from the case before.
        WriteAchievements(AchievementAssetJson({AchievementRow(1, 1, c.requirements)}));
        Wipe();
        UserAchievement* block = UserAchievement::Ins();
        ASSERT_NE(block, nullptr);
        events_.clear();
        Listen(*block);
        SetStat(kTrophyStat, c.trophies);
        SetStat(kVipStat, c.vip);
        Achievement* achievement = block->FindAchievement(1);
        ASSERT_NE(achievement, nullptr);
        // Counts the claims expected to succeed. The rows here are not removed when claimed, so no
        // removal event adds to the number.
        size_t done = 0;
        for (const Step& step : c.claims) {
            EXPECT_EQ(block->Claim(achievement, step.vip), step.expected);
            done += step.expected == AchievementClaim::Done ? 1 : 0;
        }
        EXPECT_EQ(Balance("Coin"), c.coins);
        EXPECT_EQ(Balance("Cash"), c.cash);
        EXPECT_EQ(achievement->Claimed(), c.claimed);
        EXPECT_EQ(achievement->VipClaimed(), c.vipClaimed);
        EXPECT_EQ(events_.size(), done) << "one event per claim made, none for a refusal";
        // What was claimed is on disk with what it paid.
        Restart();
        // Looked up afresh, since the pointer from before the restart belongs to the earlier
        // block.
        Achievement* again = UserAchievement::Ins()->FindAchievement(1);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->Claimed(), c.claimed);
        EXPECT_EQ(again->VipClaimed(), c.vipClaimed);
        EXPECT_EQ(Balance("Coin"), c.coins);
        EXPECT_EQ(Balance("Cash"), c.cash);
    }
}

// The requirement of 0 is met by the starting stat, so a refusal here cannot come from the
// threshold.
TEST_F(UserAchievementTest, NoAchievementOrOneOfAnotherBlockIsRefused) {
    WriteAchievements(AchievementAssetJson({AchievementRow(1, 1, {Requirement(kTrophyStat, 0)})}));
    UserAchievement* block = UserAchievement::Ins();
    // Built from the same asset row and so with the same id as the block's own achievement. Claim
    // must tell them apart by the object, not by the id.
    Achievement stray(*AchievementAsset::Ins()->Find(1));
    EXPECT_EQ(block->Claim(nullptr, false), AchievementClaim::Unknown);
    EXPECT_EQ(block->Claim(&stray, false), AchievementClaim::Unknown);
    EXPECT_FALSE(stray.Claimed());
    EXPECT_EQ(Balance("Coin"), 100);
}

// The achievement leaves the list after both claims, but its record has to remain. Without the
// record a load would create a fresh, unclaimed achievement 1 and the bundles could be taken
// again.
TEST_F(UserAchievementTest, AFullyClaimedAchievementThatLeavesStaysSavedAndNeverPaysAgain) {
    WriteAchievements(AchievementAssetJson({AchievementRow(1, 1, {Requirement(kTrophyStat, 10)}, true),
                                            AchievementRow(2, 1, {Requirement(kTrophyStat, 20)}, true)}));
    UserAchievement* block = UserAchievement::Ins();
    Listen(*block);
    SetStat(kTrophyStat, 30);
    SetStat(kVipStat, 1);
    Achievement* first = block->FindAchievement(1);

    EXPECT_EQ(block->Claim(first, false), AchievementClaim::Done);
    EXPECT_EQ(DetailIds(block->AchievementsOf(1)), (std::vector<int32_t>{1, 2})) << "one claim keeps it listed";
    EXPECT_EQ(block->Claim(first, true), AchievementClaim::Done);
    EXPECT_EQ(events_, (std::vector<std::string>{"claim 1", "removed 1", "claim 1"}))
        << "the removal is told before the claim that made it";
    EXPECT_EQ(DetailIds(block->AchievementsOf(1)), (std::vector<int32_t>{2}));
    // Inactive means missing from AchievementsOf and FindAllActive, while FindAchievement still
    // returns it, as the loop below relies on.
    EXPECT_FALSE(first->Active());
    EXPECT_EQ(DetailIds(block->FindAllActive()), (std::vector<int32_t>{2}));

    // Two passes are needed: the first loads what the claims left on disk, the second what the
    // Save at the end of the first pass wrote. A record lost while loading or saving would show in
    // one of them.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "the next start" : "the start after it");
        Restart();
        block = UserAchievement::Ins();
        EXPECT_EQ(DetailIds(block->AchievementsOf(1)), (std::vector<int32_t>{2})) << "it does not come back to the list";
        Achievement* saved = block->FindAchievement(1);
        ASSERT_NE(saved, nullptr) << "it stays saved, so no fresh one takes its place";
        EXPECT_TRUE(saved->Claimed());
        EXPECT_TRUE(saved->VipClaimed());
        // Both flags are tried because each bundle has its own claimed state. The balances stay at
        // 200 coins and 5 cash on both passes.
        EXPECT_EQ(block->Claim(saved, false), AchievementClaim::Claimed);
        EXPECT_EQ(block->Claim(saved, true), AchievementClaim::Claimed);
        EXPECT_EQ(Balance("Coin"), 200);
        EXPECT_EQ(Balance("Cash"), 5);
        // What the first start loaded is written back as it was.
        block->Save();
    }
}

// VIP is on throughout, so the unclaimed VIP bundle could count as waiting; the test requires that
// it does not.
TEST_F(UserAchievementTest, AWaitingRewardIsAMetNormalRewardOfTheGroup) {
    WriteAchievements(AchievementAssetJson({AchievementRow(1, 1, {Requirement(kTrophyStat, 10)}),
                                            AchievementRow(2, 2, {Requirement(kTrophyStat, 50)})},
                                           {1, 2}));
    UserAchievement* block = UserAchievement::Ins();
    SetStat(kVipStat, 1);
    EXPECT_FALSE(block->HaveAchievementReward(1)) << "not met";
    // Meets group 1 at 10 but not group 2 at 50, so the answer must depend on the group asked for.
    SetStat(kTrophyStat, 10);
    EXPECT_TRUE(block->HaveAchievementReward(1));
    EXPECT_FALSE(block->HaveAchievementReward(2)) << "another group's threshold";
    ASSERT_EQ(block->Claim(block->FindAchievement(1), false), AchievementClaim::Done);
    EXPECT_FALSE(block->HaveAchievementReward(1)) << "only the VIP reward waits";
    // The threshold is judged by the stat at the moment of the claim. Having reached 10 earlier
    // does not help once the count is 5.
    SetStat(kTrophyStat, 5);
    EXPECT_EQ(block->Claim(block->FindAchievement(1), true), AchievementClaim::NotMet) << "fallen below the threshold";

    // An unknown group gives false like a group with nothing waiting, so the logged error is what
    // tells the two apart.
    test::LogCapture log;
    EXPECT_FALSE(block->HaveAchievementReward(77));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "no achievement group has the id 77"));
}

// The rows change from 1 and 2 to 2 and 3 between two starts. Saved achievements are matched by
// id: number 2 moves from second to first place and keeps its claim.
TEST_F(UserAchievementTest, ALoadKeepsTheBlockInStepWithTheAsset) {
    WriteAchievements(AchievementAssetJson({AchievementRow(1, 1, {Requirement(kTrophyStat, 10)}),
                                            AchievementRow(2, 1, {Requirement(kTrophyStat, 20)})}));
    SetStat(kTrophyStat, 30);
    UserAchievement* block = UserAchievement::Ins();
    ASSERT_EQ(block->Claim(block->FindAchievement(2), false), AchievementClaim::Done);
    // A new row, and the first one gone.
    WriteAchievements(AchievementAssetJson({AchievementRow(2, 1, {Requirement(kTrophyStat, 20)}),
                                            AchievementRow(3, 1, {Requirement(kTrophyStat, 40)})}));
    // The reload above changed the asset alone; the block is brought in line when it is loaded
    // again.
    Restart();
    block = UserAchievement::Ins();
    EXPECT_EQ(DetailIds(block->AchievementsOf(1)), (std::vector<int32_t>{2, 3}));
    EXPECT_TRUE(block->FindAchievement(2)->Claimed()) << "a claim outlives the rows around it";
    EXPECT_FALSE(block->FindAchievement(3)->Claimed());
    // A saved achievement goes when its row leaves the asset. One that was fully claimed and
    // removed from the list is kept, because its row is still there.
    EXPECT_EQ(block->FindAchievement(1), nullptr);
}

}  // namespace
}  // namespace gatehold
