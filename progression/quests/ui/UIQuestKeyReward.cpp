/*
 * Shows one key reward on the bar and passes its clicks to onClaimed. It decides nothing itself:
 * the key bar sets the reward and the two flags, and each flag change redraws the cell.
 */
#include "progression/quests/ui/UIQuestKeyReward.h"

#include <string>

namespace gatehold {

void UIQuestKeyReward::OnCreated() {
    platform::Ref<UIQuestKeyReward> self(this);
    if (platform::Button* press = button.Get())
        press->onClick.Add([self] {
            if (self && self->onClaimed) self->onClaimed(*self);
        });
}

void UIQuestKeyReward::SetReward(const QuestReward& reward) {
    reward_ = reward;
    if (platform::Text* text = keyText.Get()) text->SetText(std::to_string(reward.keyRequired));
}

void UIQuestKeyReward::SetUnlocked(bool unlocked) {
    unlocked_ = unlocked;
    Refresh();
}

void UIQuestKeyReward::SetCanClaim(bool canClaim) {
    canClaim_ = canClaim;
    Refresh();
}

// Locked wins over the claim flag: a locked cell shows only the lock, and an unlocked one shows
// either the claimable or the claimed node.
void UIQuestKeyReward::Refresh() {
    if (platform::GameObject* node = lockNode.Get()) node->SetActive(!unlocked_);
    if (platform::GameObject* node = canClaimNode.Get()) node->SetActive(unlocked_ && canClaim_);
    if (platform::GameObject* node = claimedNode.Get()) node->SetActive(unlocked_ && !canClaim_);
    if (platform::Button* press = button.Get()) press->interactable = unlocked_ && canClaim_;
}

}  // namespace gatehold
