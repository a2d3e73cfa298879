/*
 * Turns a quest cell into a login gift, claimed directly on its own day and through a rewarded
 * video afterwards. UpdateUI weighs the gift's day against the login count to pick the button, and
 * both buttons end in UIQuest::DoClaim, which tests the quest again before it claims.
 */
#include "progression/quests/ui/UIDailyGift.h"

#include "framework/boot/GlobalConfig.h"
#include "framework/data/UserSaveData.h"
#include "services/AdsManager.h"

namespace gatehold {
namespace {

bool AdsOn() {
    // A missing config counts as ads off, so a missed gift is then claimed without a video.
    const GlobalConfig* global = GlobalConfig::Ins();
    return global && global->adsEnabled;
}

}  // namespace

int32_t UIDailyGift::Day() const {
    const gatehold::Quest* quest = Quest();
    const auto* reqs = quest ? quest->Requires() : nullptr;
    return reqs && !reqs->empty() ? reqs->front().count : 0;
}

void UIDailyGift::OnCreated() {
    UIQuest::OnCreated();
    platform::Ref<UIDailyGift> self(this);
    if (platform::Button* button = watchAdsButton.Get())
        button->onClick.Add([self] {
            if (self && self->IsActiveAndEnabled()) self->OnWatchAdsClicked();
        });
}

void UIDailyGift::UpdateUI() {
    // The base runs first: it also sets the claim button's visibility, which the day rule below
    // must override.
    UIQuest::UpdateUI();
    const gatehold::Quest* quest = Quest();
    if (!quest || !quest->Detail()) return;
    const int32_t day = Day();
    const int32_t logins = quest->progresses.empty() ? 0 : quest->progresses.front().value;
    // A claimable day 3 gift shows the claim button at login count 3 and the video button at count
    // 5.
    const bool open = quest->CanClaim() && !quest->Claimed();
    // On its own day the gift is simply taken; once the login count passed it, only by a video.
    if (platform::Button* button = claimButton.Get()) SetShown(button, open && day >= logins);
    if (platform::Button* button = watchAdsButton.Get()) {
        button->interactable = open;
        SetShown(button, open && day < logins);
    }
    if (UIParamText* title = titleParam.Get()) title->SetParam(kDayParam, day);
}

void UIDailyGift::OnWatchAdsClicked() {
    const gatehold::Quest* quest = Quest();
    if (!quest || !quest->CanClaim() || quest->Claimed()) return;
    if (!AdsOn()) {
        DoClaim();
        return;
    }
    AdsManager* ads = AdsManager::Ins();
    if (!ads) return;
    platform::Ref<UIDailyGift> self(this);
    // The result comes by callback, when the cell may be gone, hence the test of self.
    ads->ShowRewardedAds([self](bool success, AdsManager::AdError) {
        if (!success || !self) return;
        if (UserSaveData* save = UserSaveData::Ins()) {
            save->coopPlayTimeForSearching = 1;
            save->dirty = true;
        }
        self->DoClaim();
    });
}

}  // namespace gatehold
