/*
 * Shows a group's keys on a bar with its rewards placed along it, and takes a reward when its cell
 * is clicked. SetQuestGroup comes first: it stores the group's id and largest threshold and builds
 * the cells, and SetKey then moves the bar and sets each cell's state. A click reaches the virtual
 * OnRewardClicked, which pays at once in the base class and may go through the preview dialog in
 * the daily one. Both end in DoClaimReward, which leaves the decision to UserQuest.
 */
#include "progression/quests/ui/UIQuestKeyProgress.h"

#include <algorithm>

#include "framework/boot/GlobalConfig.h"
#include "progression/quests/ui/QuestRewardInfoDialog.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {

gatehold::QuestGroup* UIQuestKeyProgress::QuestGroup() const {
    if (groupId_ < 0) return nullptr;
    const UserQuest* block = UserQuest::Ins();
    return block ? block->FindQuestGroup(groupId_) : nullptr;
}

void UIQuestKeyProgress::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "keyProgress", keyProgress);
    Need(missing, "rewardContainer", rewardContainer);
}

void UIQuestKeyProgress::SetQuestGroup(gatehold::QuestGroup* group) {
    const QuestGroupDetail* detail = group ? group->Detail() : nullptr;
    if (!detail || detail->rewards.empty()) {
        groupId_ = -1;
        return;
    }
    groupId_ = group->GroupId();
    // Reset first, so that a larger threshold of a group bound earlier does not stretch the scale.
    maxKeyRequired_ = 0;
    for (const QuestReward& reward : detail->rewards) maxKeyRequired_ = std::max(maxKeyRequired_, reward.keyRequired);
    platform::RectTransform* area = rewardContainer.Get();
    // Without the area there are no reward cells, but the id and the maximum are already set, so
    // the bar itself still works.
    if (!area) return;
    const platform::Rect rect = area->LocalRect();
    // At least 1, so that thresholds of 0 do not divide by zero.
    const float max = static_cast<float>(std::max(1, maxKeyRequired_));
    platform::Ref<UIQuestKeyProgress> self(this);
    listContainer.SetList(&area->gameObject(), detail->rewards, [&](const QuestReward& reward, UIQuestKeyReward& cell) {
        cell.SetReward(reward);
        // With a left edge of -200, a width of 400 and a largest threshold of 100, a reward at 50
        // keys sits at -200 + 0.5 * 400 = 0 and the one at 100 keys at the right edge, 200.
        const float x = rect.x + static_cast<float>(reward.keyRequired) / max * rect.width;
        platform::RectTransform::Of(cell.gameObject()).SetAnchoredPosition({x, 0});
        cell.onClaimed = [self](UIQuestKeyReward& clicked) {
            if (self) self->OnRewardClicked(clicked);
        };
    });
}

void UIQuestKeyProgress::SetKey(int32_t key, float duration) {
    if (UIProgress* bar = keyProgress.Get()) bar->SetProgress(key, maxKeyRequired_, duration);
    const gatehold::QuestGroup* group = QuestGroup();
    for (const auto& cell : listContainer.uiList) {
        // Inactive cells in the list show no reward at present and are skipped.
        if (!cell || !cell->gameObject().ActiveSelf()) continue;
        const int32_t threshold = cell->Reward().keyRequired;
        cell->SetUnlocked(key >= threshold);
        cell->SetCanClaim(group && group->CanClaim(threshold));
    }
}

bool UIQuestKeyProgress::DoClaimReward(UIQuestKeyReward& cell, int32_t multiply) {
    // UserQuest notes the reward as taken in the same write as its bundle, and refuses it the
    // second time: a double tap, or a preview answered twice, pays once.
    const bool paid = groupId_ >= 0 && UserQuest::DoClaimKeyReward(groupId_, cell.Reward().keyRequired, multiply);
    // Read back from the group after a refusal as well, so the cell shows what the group now
    // allows.
    if (const gatehold::QuestGroup* group = QuestGroup()) cell.SetCanClaim(group->CanClaim(cell.Reward().keyRequired));
    return paid;
}

void UIQuestKeyProgress::OnRewardClicked(UIQuestKeyReward& cell) {
    const gatehold::QuestGroup* group = QuestGroup();
    if (group && group->CanClaim(cell.Reward().keyRequired)) DoClaimReward(cell, 1);
}

void UIDailyQuestKeyProgress::OnRewardClicked(UIQuestKeyReward& cell) {
    const gatehold::QuestGroup* group = QuestGroup();
    // Tested before the preview opens, so it never offers a reward that cannot be taken. UserQuest
    // decides again when the callback claims.
    if (!group || !group->CanClaim(cell.Reward().keyRequired)) return;
    const GlobalConfig* global = GlobalConfig::Ins();
    if (!global || !global->adsEnabled) {
        DoClaimReward(cell, 1);
        return;
    }
    platform::Ref<UIDailyQuestKeyProgress> self(this);
    platform::Ref<UIQuestKeyReward> target(&cell);
    const QuestReward reward = cell.Reward();
    QuestRewardInfoDialog::Show(reward.reward, [self, target, reward](int32_t multiply) {
        if (!self || !target) return;
        // Tracked only when the claim paid, with the multiplier the player picked.
        if (self->DoClaimReward(*target, multiply)) TrackingController::TrackingDailyQuestReward(reward, multiply);
    });
}

}  // namespace gatehold
