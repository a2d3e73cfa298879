#include "presentation/widgets/UIReward.h"

#include <string>

#include "platform/engine/GameObject.h"

// GCC 12 reports string concatenations with a literal as overlapping copies (its bug 105651).
#pragma GCC diagnostic ignored "-Wrestrict"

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
    if (nameText) nameText->gameObject().SetActive(!nameForStatOnly || isStat);
    if (amountText) {
        amountText->gameObject().SetActive(!(nameForStatOnly && isStat));
        amountText->SetText((prefixX ? "x" : "") + reward.AmountString());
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
    std::string amount = (prefixX ? "x" : "") + reward_.AmountString();
    if (reward.probability < 1) amount = "~ " + amount;
    amountText->SetText(amount);
}

}  // namespace gatehold
