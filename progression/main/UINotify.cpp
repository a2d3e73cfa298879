/*
 * Shows its own object while a reward waits in the one source it is set to watch: a quest group,
 * the battle pass or an achievement group. At creation the notify field selects a nested observer
 * and subscribes it to the matching data block. On a notification that observer queries the block
 * and passes the answer to Show.
 */
#include "progression/main/UINotify.h"

#include <string>

#include "framework/data/UserSaveData.h"
#include "progression/achievements/UserAchievement.h"
#include "progression/quests/UserQuest.h"

namespace gatehold {

void UINotify::AchievementGroupObserver::OnNotify(IObservable*, const Scopes&) {
    UserAchievement* achievements = UserAchievement::Ins();
    // Without the data block the object keeps its current visibility.
    if (!achievements) return;
    owner_.Show(achievements->HaveAchievementReward(owner_.achievementGroupId));
}

void UINotify::QuestGroupObserver::OnNotify(IObservable*, const Scopes&) {
    UserQuest* quests = UserQuest::Ins();
    if (!quests) return;
    const int32_t group = owner_.questGroupId;
    owner_.Show(quests->HaveQuestReward(group) || quests->HaveKeyReward(group));
}

void UINotify::BattlePassObserver::OnNotify(IObservable*, const Scopes&) {
    const UserSaveData* save = UserSaveData::Ins();
    if (!save) return;
    owner_.Show(!save->battlePass.canClaimRewards.empty());
}

// Show may deactivate the very object this component sits on, so the subscription runs from
// creation to destruction; one dropped on disable could not bring the object back.
void UINotify::Show(bool show) { gameObject().SetActive(show); }

void UINotify::OnCreated() {
    // The choice is made once: changing notify later does not move the subscription. Group ids
    // become text scopes, so group 3 listens to "3".
    switch (notify) {
        case NotifyType::Quest:
            subscribed_ = &questObserver_;
            subscription_.Subscribe(UserQuest::Ins(), subscribed_, false, {std::to_string(questGroupId)});
            break;
        case NotifyType::BattlePass:
            subscribed_ = &passObserver_;
            subscription_.Subscribe(UserSaveData::Ins(), subscribed_, false, {UserSaveData::kBattlePass});
            break;
        case NotifyType::Achievement:
            subscribed_ = &achievementObserver_;
            subscription_.Subscribe(UserAchievement::Ins(), subscribed_, false, {std::to_string(achievementGroupId)});
            break;
    }
}

void UINotify::OnDestroy() {
    if (subscribed_) subscription_.Unsubscribe(subscribed_);
    subscribed_ = nullptr;
}

}  // namespace gatehold
