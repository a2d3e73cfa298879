/*
 * Checks when a notification badge lights, using badges created on their own and changes to the
 * quest or save data they watch. Lit means that the badge's own game object is active, so an unlit
 * badge is an inactive object that must still hear of changes. Quest actions and claims reach the
 * badges without further help, while the battle pass tests write the save and then call Notify
 * with the scope that changed.
 */
#include "progression/main/UINotify.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/data/UserSaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "progression/quests/UserQuest.h"
#include "tests/progression/quests/QuestFixture.h"

namespace gatehold {
namespace {

using test::BattleRequire;
using test::CoinBundle;
using test::QuestAssetJson;
using test::QuestRow;

class UINotifyTest : public test::QuestFixture {
protected:
    // Kind and group go in through the AddComponent callback rather than afterwards, because the
    // tests expect the badge to be right as soon as this returns.
    static UINotify* Badge(UINotify::NotifyType kind, int32_t group = 0) {
        return platform::GameObject::Create("Badge")->AddComponent<UINotify>([&](UINotify& n) {
            n.notify = kind;
            n.questGroupId = group;
        });
    }
    static bool Lit(const UINotify* badge) { return badge->gameObject().ActiveSelf(); }
};

TEST_F(UINotifyTest, AQuestBadgeLightsWhileAQuestOrAKeyRewardOfItsGroupCanBeClaimed) {
    // Group 2 pays in keys (10 a quest, a reward at 10 keys); group 3 pays coins.
    WriteQuests(QuestAssetJson({QuestRow(21, 2, BattleRequire(211, 2), R"(, "keyEarn": 10)"),
                                QuestRow(31, 3, BattleRequire(311, 1), R"(, "reward": )" + CoinBundle(40))},
                               {test::KeyGroupRow(2, test::KeyRewardRow(10, CoinBundle(30))), test::GroupRow(3, true, 0, 1)}));
    UserQuest* quests = UserQuest::Ins();
    // Comes before the badges are created, so that their first state rests on the two groups just
    // written.
    quests->UpdateGroups();
    UINotify* keys = Badge(UINotify::NotifyType::Quest, 2);
    UINotify* coins = Badge(UINotify::NotifyType::Quest, 3);
    EXPECT_FALSE(Lit(keys)) << "right from its creation";
    EXPECT_FALSE(Lit(coins));

    struct Step {
        const char* what;
        // ASSERT_TRUE needs a function returning void; a failed one leaves only its own step, and
        // the loop goes on.
        std::function<void()> act;
        bool keysLit, coinsLit;
    };
    // The steps build on each other, so their order matters. Quest 31 needs one match and quest 21
    // two, so the badges light one match apart. Claiming quest 21 pays 10 keys, just what the key
    // reward asks, so that badge stays lit until the reward is taken too.
    const Step steps[] = {
        {"one match: group 3's quest is done", [] { UserQuest::DoAction(GameActions::PlayBattleMatch(), 1); }, false, true},
        {"a second: group 2's quest is done", [] { UserQuest::DoAction(GameActions::PlayBattleMatch(), 1); }, true, true},
        {"its keys reach the key reward", [quests] { ASSERT_TRUE(UserQuest::DoClaim(*quests->FindQuest(21), 1)); }, true, true},
        {"the key reward taken", [] { ASSERT_TRUE(UserQuest::DoClaimKeyReward(2, 10, 1)); }, false, true},
        {"group 3's quest claimed", [quests] { ASSERT_TRUE(UserQuest::DoClaim(*quests->FindQuest(31), 1)); }, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Both badges are checked after each step, which also shows that a change in one group
        // leaves the other's badge alone.
        EXPECT_EQ(Lit(keys), step.keysLit);
        EXPECT_EQ(Lit(coins), step.coinsLit);
    }
}

TEST_F(UINotifyTest, ABattlePassBadgeLightsWhileARewardCanBeClaimedAndAnAchievementBadgeOfNoGroupStaysOut) {
    UserSaveData* save = UserSaveData::Ins();
    save->battlePass.canClaimRewards.clear();
    UINotify* pass = Badge(UINotify::NotifyType::BattlePass);
    UINotify* achievement = Badge(UINotify::NotifyType::Achievement);
    EXPECT_FALSE(Lit(pass));
    save->battlePass.canClaimRewards = {3};
    save->Notify({UserSaveData::kBattlePass});
    EXPECT_TRUE(Lit(pass)) << "heard while hidden";
    save->battlePass.canClaimRewards.clear();
    // The list is already empty, but only the deck scope is announced, so the badge keeps its old
    // state until its own scope is notified.
    save->Notify({UserSaveData::kDeck});
    EXPECT_TRUE(Lit(pass)) << "another scope is not its business";
    save->Notify({UserSaveData::kBattlePass});
    EXPECT_FALSE(Lit(pass));
    EXPECT_FALSE(Lit(achievement)) << "group 0 holds no achievement: nothing waits";
}

TEST_F(UINotifyTest, ADestroyedBadgeIsNeverCalledBack) {
    UserSaveData* save = UserSaveData::Ins();
    UINotify* pass = Badge(UINotify::NotifyType::BattlePass);
    platform::Engine::Destroy(&pass->gameObject());
    // The stepped frame lets the destruction take effect before the notification below. The test
    // has no expectation of its own: it passes if that call does no harm.
    platform::Engine::Step(1.0 / 60);
    save->battlePass.canClaimRewards = {3};
    save->Notify({UserSaveData::kBattlePass});  // under the sanitizer, a call into the gone badge fails
}

}  // namespace
}  // namespace gatehold
