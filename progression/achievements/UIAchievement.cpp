/*
 * Keeps one achievement row in step with its data. Binding and enabling both lead to Follow, which
 * subscribes the row under the achievement's detail id, and each notification redraws the whole
 * row from the achievement and its definition. Disabling or destroying the row ends the
 * subscription.
 */
#include "progression/achievements/UIAchievement.h"

#include "framework/util/StringExt.h"
#include "progression/achievements/UserAchievement.h"

namespace gatehold {

void UIAchievement::SetData(Achievement* achievement) {
    achievement_ = achievement;
    Follow();
}

void UIAchievement::Follow() {
    // Dropped first, since a rebound row would otherwise still hear its former achievement. A row
    // bound while disabled only keeps the pointer, and OnEnable subscribes it later.
    subscription_.Unsubscribe(this);
    if (!achievement_ || !IsActiveAndEnabled()) return;
    subscription_.Subscribe(UserAchievement::Ins(), this, false, {std::to_string(achievement_->DetailId())});
}

void UIAchievement::OnEnable() { Follow(); }

void UIAchievement::OnDisable() { subscription_.Unsubscribe(this); }

void UIAchievement::OnDestroy() { subscription_.Unsubscribe(this); }

void UIAchievement::OnNotify(IObservable*, const Scopes&) {
    const Achievement* achievement = achievement_;
    const AchievementDetail* detail = achievement ? achievement->Detail() : nullptr;
    if (!detail) return;
    if (platform::Text* text = titleText.Get()) text->text = detail->name;
    if (platform::Text* text = descriptionText.Get()) text->text = detail->description;
    if (platform::Image* image = icon.Get()) image->sprite = detail->icon.path;
    if (UIProgress* bar = progress.Get()) bar->SetProgress(achievement->Progress(), achievement->Threshold(), 0);
    if (UIRewardDetail* rewards = rewardContainer.Get()) rewards->SetData(detail->reward);
    if (platform::Text* text = claimedText.Get()) {
        text->gameObject().SetActive(achievement->Claimed());
        text->text = StringExt::ToLocalized(kClaimedKey);
    }
    // Any met requirement opens the claim, while the bar shows only the first one, so the button
    // can be enabled beside an unfilled bar.
    if (platform::Button* button = claimButton.Get()) button->interactable = achievement->CanClaim() && !achievement->Claimed();
}

}  // namespace gatehold
