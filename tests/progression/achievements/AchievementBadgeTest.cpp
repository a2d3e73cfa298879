/*
 * Follows two badge objects through one claim, each badge watching its own achievement group. The
 * test raises the shared trophy stat, creates the badges, claims through the user block and reads
 * each badge's active state straight afterwards, with no frame stepped in between.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "progression/achievements/UserAchievement.h"
#include "progression/main/UINotify.h"
#include "tests/progression/achievements/AchievementFixture.h"

namespace gatehold {
namespace {

using test::AchievementAssetJson;
using test::AchievementRow;
using test::kTrophyStat;
using test::Requirement;

class AchievementBadgeTest : public test::AchievementFixture {};

TEST_F(AchievementBadgeTest, TheBadgeLightsWhileAReachedRewardOfItsGroupWaitsAndGoesOutWithTheClaim) {
    WriteAchievements(AchievementAssetJson({AchievementRow(1, 1, {Requirement(kTrophyStat, 10)}),
                                            AchievementRow(2, 2, {Requirement(kTrophyStat, 20)})},
                                           {1, 2}));
    // Set before the badges exist, so the first two expectations cover the state a badge takes
    // when it is made. 20 meets both thresholds, 10 and 20.
    SetStat(kTrophyStat, 20);
    UserAchievement* block = UserAchievement::Ins();
    ASSERT_NE(block, nullptr);
    const auto badge = [](int32_t group) {
        return platform::GameObject::Create("Badge")->AddComponent<UINotify>([group](UINotify& n) {
            n.notify = UINotify::NotifyType::Achievement;
            n.achievementGroupId = group;
        });
    };
    UINotify* road = badge(1);
    UINotify* other = badge(2);
    EXPECT_TRUE(road->gameObject().ActiveSelf()) << "a reward waits as it is made";
    EXPECT_TRUE(other->gameObject().ActiveSelf());

    // Takes the normal bundle alone. The VIP bundle of achievement 1 stays unclaimed, and the
    // badge must still go out.
    ASSERT_EQ(block->Claim(block->FindAchievement(1), false), AchievementClaim::Done);
    EXPECT_FALSE(road->gameObject().ActiveSelf()) << "the claim is heard";
    EXPECT_TRUE(other->gameObject().ActiveSelf()) << "another group's reward still waits";
}

}  // namespace
}  // namespace gatehold
