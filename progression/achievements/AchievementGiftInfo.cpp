/*
 * Runs one reward cell. InitReward binds a bundle and its achievement and masks the cell as out of
 * reach, UpdateMask sets the masks and the button from the achievement's state, and ClaimReward
 * answers the press. Nothing here watches for changes, so UpdateMask has to be called after
 * InitReward and again whenever the claim or VIP state moves.
 */
#include "progression/achievements/AchievementGiftInfo.h"

#include "framework/data/UserProperty.h"
#include "progression/ChestAsset.h"
#include "progression/achievements/UserAchievement.h"
#include "progression/chests/ChestInfoDialog.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {
namespace {

void Show(platform::ObjectRef<platform::GameObject>& part, bool shown) {
    if (platform::GameObject* object = part.Get()) object->SetActive(shown);
}

}  // namespace

void AchievementGiftInfo::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "uiRewardDetail", uiRewardDetail);
    Need(missing, "disableMask", disableMask);
    Need(missing, "claimedMask", claimedMask);
    Need(missing, "getReadyMask", getReadyMask);
    Need(missing, "claimButton", claimButton);
}

bool AchievementGiftInfo::CanClaim() const { return achievement_ && achievement_->CanClaim(); }

bool AchievementGiftInfo::IsClaimed() const { return achievement_ && achievement_->IsClaimed(isVip); }

bool AchievementGiftInfo::VIPValidated() const { return !isVip || UserProperty::Vip().AsInt() > 0; }

void AchievementGiftInfo::InitReward(const RewardDetail& bundle, Achievement* achievement) {
    // Kept as a copy, because AchievementGiftSlot::SetData passes a temporary that is gone after
    // the call.
    bundle_ = bundle;
    achievement_ = achievement;
    if (UIRewardDetail* detail = uiRewardDetail.Get()) detail->SetData(bundle_);
    Show(disableMask, true);
    Show(claimedMask, false);
    Show(getReadyMask, false);
}

void AchievementGiftInfo::UpdateMask() {
    const bool ready = Ready();
    Show(disableMask, !CanClaim() || !VIPValidated());
    Show(claimedMask, IsClaimed());
    Show(getReadyMask, ready);
    // A chest bundle that is not ready keeps its button live, since ClaimReward then shows the
    // chest's contents.
    if (platform::Button* button = claimButton.Get()) button->interactable = ready || !bundle_.chests.empty();
}

void AchievementGiftInfo::ClaimReward() {
    // Asked again at the press, so a mask drawn before the state changed cannot let a bundle
    // through.
    if (Ready()) {
        TrackingController::TrackingPremium(bundle_, isVip);
        if (UserAchievement* block = UserAchievement::Ins()) block->Claim(achievement_, isVip);
        UpdateMask();
        return;
    }
    if (bundle_.chests.empty()) return;
    const ChestAsset* chests = ChestAsset::Ins();
    // An unloaded chest asset or an unknown content id opens nothing.
    if (const ChestDetail* chest = chests ? chests->Find(bundle_.chests.front().contentId) : nullptr)
        ChestInfoDialog::ShowAsInfo(*chest);
}

}  // namespace gatehold
