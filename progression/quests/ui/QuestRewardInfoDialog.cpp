/*
 * Previews a reward and hands the caller's callback a multiplier: 1 for a plain claim,
 * kAdMultiplier after a rewarded video. The pending callback is the shared state: both buttons
 * need it, and a claim or a hide clears it.
 */
#include "progression/quests/ui/QuestRewardInfoDialog.h"

#include <utility>

#include "framework/data/LocalData.h"
#include "framework/data/UserSaveData.h"
#include "presentation/views/DialogManager.h"
#include "progression/quests/UserQuest.h"
#include "services/AdsManager.h"

namespace gatehold {

QuestRewardInfoDialog* QuestRewardInfoDialog::Show(const RewardDetail& reward, std::function<void(int32_t)> onClaim) {
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    auto* dialog = dynamic_cast<QuestRewardInfoDialog*>(manager->ShowWithParams(kName, {reward}));
    // Set after the show, since the dialog does not exist earlier; until then both buttons do
    // nothing.
    if (dialog) dialog->onClaim = std::move(onClaim);
    return dialog;
}

void QuestRewardInfoDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "x2Button", x2Button);
    Need(missing, "claimButton", claimButton);
    Need(missing, "uiRewardDetail", uiRewardDetail);
}

void QuestRewardInfoDialog::OnCreated() {
    Dialog::OnCreated();
    platform::Ref<QuestRewardInfoDialog> self(this);
    if (platform::Button* button = x2Button.Get())
        button->onClick.Add([self] {
            if (self) self->DoX2Reward();
        });
    if (platform::Button* button = claimButton.Get())
        button->onClick.Add([self] {
            if (self) self->DoClaimReward();
        });
}

void QuestRewardInfoDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    // Without a reward in the parameters an empty one is displayed.
    if (UIRewardDetail* detail = uiRewardDetail.Get()) detail->SetData(ParamOr<RewardDetail>(params, 0, RewardDetail{}));
}

void QuestRewardInfoDialog::OnWillHide() {
    Dialog::OnWillHide();
    // A dialog closed without a claim (a tap outside) pays nothing, now or at a later show.
    onClaim = nullptr;
}

void QuestRewardInfoDialog::RunClaim(int32_t multiply) {
    // Taken out before it is called, so a second tap or a late video result finds no callback and
    // one show pays at most once.
    std::function<void(int32_t)> claim = std::exchange(onClaim, nullptr);
    if (claim) claim(multiply);
    Hide();
}

void QuestRewardInfoDialog::DoClaimReward() {
    if (!IsShown() || !onClaim) return;
    RunClaim(1);
}

void QuestRewardInfoDialog::DoX2Reward() {
    if (!IsShown() || !onClaim) return;
    AdsManager* ads = AdsManager::Ins();
    if (!ads) return;
    platform::Ref<QuestRewardInfoDialog> self(this);
    // The result may come after the dialog is gone, hence the Ref.
    ads->ShowRewardedAds([self](bool success, AdsManager::AdError) {
        // The claim may have gone another way while the video played.
        if (!success || !self || !self->IsShown() || !self->onClaim) return;
        // What the video counts and what the claim pays reach the disk in one write.
        LocalData::WriteTogether doubled;
        if (UserSaveData* save = UserSaveData::Ins()) {
            save->coopPlayTimeForSearching = 1;
            save->dirty = true;
            save->Save();
        }
        // Counted before the claim, so quests asking for watched videos advance even if the claim
        // itself is then refused.
        UserQuest::DoAction(GameActions::WatchVideoAds(), 1);
        self->RunClaim(kAdMultiplier);
    });
}

}  // namespace gatehold
