/*
 * Turns two flags, completed and claimable, into the cell's three marks and the state of its
 * button. Each setter stores its flag and redraws all the marks from both, so the setters may be
 * called in either order.
 */
#include "progression/battlepass/UIBattlePassReward.h"

namespace gatehold {
namespace {

void Show(const platform::ObjectRef<platform::GameObject>& part, bool shown) {
    if (platform::GameObject* object = part.Get()) object->SetActive(shown);
}

}  // namespace

void UIBattlePassReward::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "reward", reward);
    Need(missing, "claimNode", claimNode);
    Need(missing, "lockedNode", lockedNode);
    Need(missing, "claimedNode", claimedNode);
    Need(missing, "claimButton", claimButton);
}

void UIBattlePassReward::SetBundle(const RewardDetail& bundle) {
    if (bundle.rewards.empty()) return;
    if (UIReward* cell = reward.Get()) cell->SetData(bundle.rewards.front());
}

void UIBattlePassReward::SetCompleted(bool completed) {
    completed_ = completed;
    ShowMarks();
}

void UIBattlePassReward::SetCanClaimed(bool canClaim) {
    canClaim_ = canClaim;
    ShowMarks();
    if (platform::Button* button = claimButton.Get()) button->interactable = canClaim;
}

// The taken state is not passed in but inferred: completed and no longer claimable. Not completed
// shows the lock, completed and claimable the claim mark, completed alone the taken mark.
// Claimable without completed would show lock and claim mark together, so callers must pair the
// flags, as UIBattlePassLevel::UpdateUI does.
void UIBattlePassReward::ShowMarks() {
    Show(lockedNode, !completed_);
    Show(claimNode, canClaim_);
    Show(claimedNode, completed_ && !canClaim_);
}

}  // namespace gatehold
