#include "progression/quests/ui/UIDailyGiftButton.h"

#include <string>

#include "progression/quests/UserQuest.h"

namespace gatehold {

void UIDailyGiftButton::OnEnable() {
    UserQuest* block = UserQuest::Ins();
    // A group the block does not hold has no gift to open.
    if (!block || !block->FindQuestGroup(groupId)) {
        gameObject().SetActive(false);
        return;
    }
    subscription_.Subscribe(block, this, false, {std::to_string(groupId)});
}

void UIDailyGiftButton::OnDisable() { subscription_.Unsubscribe(this); }
void UIDailyGiftButton::OnDestroy() { subscription_.Unsubscribe(this); }

void UIDailyGiftButton::OnNotify(IObservable*, const Scopes&) {
    UserQuest* block = UserQuest::Ins();
    const bool shown = block && block->HaveQuestReward(groupId);
    // Hiding disables the button, which ends the subscription with it.
    if (!shown) gameObject().SetActive(false);
}

}  // namespace gatehold
