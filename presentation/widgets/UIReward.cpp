/*
 * Fills a reward cell from one of three reward types and passes on clicks of its info button while
 * enabled. Each SetData stores the reward as a RewardObject, from which the icon, name and amount
 * are then read.
 */
#include "presentation/widgets/UIReward.h"

#include <string>

#include "framework/util/StringExt.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

void UIReward::OnEnable() {
    infoClick_.Unhook();
    if (!infoButton) return;
    infoClick_.Hook(*infoButton, [this] {
        if (onInfoClick) onInfoClick(*this);
    });
}

void UIReward::OnDisable() { infoClick_.Unhook(); }

void UIReward::OnDestroy() { infoClick_.Unhook(); }

void UIReward::ShowIconAndName(const RewardObject& reward) {
    if (icon) icon->sprite = reward.Icon().path;
    if (nameText) nameText->SetText(reward.DisplayName());
}

void UIReward::SetData(const RewardObject& reward) {
    reward_ = reward;
    const bool isStat = reward.type == RewardType::Stat;
    ShowIconAndName(reward);
    // Both visibilities are written on each call, so a reused cell that hid its amount for a stat
    // shows it again for the next reward passed here.
    if (nameText) nameText->gameObject().SetActive(!nameForStatOnly || isStat);
    if (amountText) {
        amountText->gameObject().SetActive(!(nameForStatOnly && isStat));
        amountText->SetText(StringExt::Prefixed(prefixX ? "x" : "", reward.AmountString()));
    }
}

void UIReward::SetData(const CurrencyReward& reward) {
    reward_ = RewardObject(reward);
    ShowIconAndName(reward_);
    if (amountText) amountText->SetText(reward_.AmountString());
}

void UIReward::SetData(const ItemReward& reward) {
    reward_ = RewardObject(reward);
    ShowIconAndName(reward_);
    if (!amountText) return;
    const std::string amount = StringExt::Prefixed(prefixX ? "x" : "", reward_.AmountString());
    // With prefixX, an amount of "5" and a probability of 0.5 reads "~ x5"; at a probability of 1
    // it reads "x5".
    amountText->SetText(reward.probability < 1 ? StringExt::Prefixed("~ ", amount) : amount);
}

}  // namespace gatehold
