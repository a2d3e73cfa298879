/*
 * Draws one quest and claims it. SetData stores only the quest's id, and Follow subscribes to
 * UserQuest under that id, so a notification leads to UpdateUI, which looks the quest up afresh
 * and redraws the parts the layout has. A click goes to DoClaim, which tells the listener first
 * and then, unless the claim is manual, hands the quest to UserQuest.
 */
#include "progression/quests/ui/UIQuest.h"

#include <algorithm>
#include <string>

#include "framework/util/StringExt.h"

namespace gatehold {

gatehold::Quest* UIQuest::Quest() const {
    if (questId_ < 0) return nullptr;
    UserQuest* block = UserQuest::Ins();
    return block ? block->FindQuest(questId_) : nullptr;
}

void UIQuest::SetData(gatehold::Quest* quest) {
    questId_ = quest ? quest->DetailId() : -1;
    Follow();
}

void UIQuest::Follow() {
    // The old subscription goes first, since its scope is the previous quest's id. A disabled cell
    // stops here with the new id stored, and OnEnable calls Follow again.
    subscription_.Unsubscribe(this);
    if (questId_ < 0 || !IsActiveAndEnabled()) return;
    subscription_.Subscribe(UserQuest::Ins(), this, false, {std::to_string(questId_)});
}

void UIQuest::OnCreated() {
    platform::Ref<UIQuest> self(this);
    if (platform::Button* button = claimButton.Get())
        button->onClick.Add([self] {
            if (self && self->IsActiveAndEnabled()) self->DoClaim();
        });
}

void UIQuest::OnEnable() { Follow(); }
void UIQuest::OnDisable() { subscription_.Unsubscribe(this); }
void UIQuest::OnDestroy() { subscription_.Unsubscribe(this); }

void UIQuest::OnNotify(IObservable*, const Scopes&) { UpdateUI(); }

void UIQuest::SetShown(platform::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

void UIQuest::SetShown(platform::GameObject* node, bool shown) {
    if (node) node->SetActive(shown);
}

void UIQuest::UpdateUI() {
    const gatehold::Quest* quest = Quest();
    const QuestDetail* detail = quest ? quest->Detail() : nullptr;
    if (!detail) return;
    auto shownText = [this](const std::string& text) { return localized ? StringExt::ToLocalized(text) : text; };
    if (platform::Text* text = titleText.Get()) text->SetText(shownText(detail->name));
    if (platform::Text* text = descriptionText.Get()) text->SetText(shownText(detail->description));
    if (UIProgress* bar = progress.Get(); bar && !quest->progresses.empty()) {
        const ActionProgress& first = quest->progresses.front();
        // The goal is looked up by the action of the first progress entry, the only one the bar
        // shows. With a goal of 10 and a value of 13 the bar reads 10 of 10.
        const int32_t require = quest->GetRequire(first.actionId);
        // A bar never shows more than its goal, however far past it the player went.
        bar->SetProgress(std::min(require, first.value), require, 0);
    }
    if (platform::Text* text = keyRewardText.Get()) {
        SetShown(text, detail->useKeyReward);
        if (detail->useKeyReward) text->SetText("+" + std::to_string(detail->keyEarn));
    }
    if (UIRewardDetail* rewards = rewardsContainer.Get()) rewards->SetData(detail->reward);
    const bool claimed = quest->Claimed();
    const bool canClaim = quest->CanClaim();
    if (platform::Button* button = claimButton.Get()) {
        button->interactable = canClaim && !claimed;
        // With both flags off the button stays visible in every state and is merely not
        // interactable while there is nothing to claim.
        const bool hidden = (hideClaimButtonWhenInProgress && !canClaim) || (claimed && hideClaimButtonWhenClaimed);
        SetShown(button, !hidden);
    }
    SetShown(claimedNode.Get(), claimed);
    SetShown(inProgressNode.Get(), !canClaim);
}

void UIQuest::DoClaim() {
    const gatehold::Quest* quest = Quest();
    if (!quest || !quest->CanClaim() || quest->Claimed()) return;
    // The id and the flag are copied before the listener runs, so a listener that binds the cell
    // to another quest does not change which quest is claimed below.
    const int32_t questId = questId_;
    const bool manual = manualClaim_;
    platform::Ref<UIQuest> self(this);
    if (onQuestClaimed) onQuestClaimed(*this);
    if (manual) return;
    // Looked up again: the listener may have changed the block's quests.
    UserQuest* block = UserQuest::Ins();
    if (gatehold::Quest* current = block ? block->FindQuest(questId) : nullptr) UserQuest::DoClaim(*current, 1);
}

}  // namespace gatehold
