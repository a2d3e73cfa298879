/*
 * Keeps a copy of a reward bundle and fills the reward cells from that copy.
 */
#include "presentation/widgets/UIRewardDetail.h"

#include "platform/engine/GameObject.h"

namespace gatehold {

const std::vector<platform::Ref<UIReward>>& UIRewardDetail::UIRewards() {
    if (!collected_) {
        // A flag, not an empty list, marks the search as done, so a node without cells is searched
        // only once. Cells added after the first call are not in the list.
        collected_ = true;
        for (UIReward* cell : gameObject().GetComponentsInChildren<UIReward>(true)) uiRewards_.emplace_back(cell);
    }
    return uiRewards_;
}

void UIRewardDetail::SetData(const gatehold::RewardDetail& rewardDetail) {
    rewardDetail_ = rewardDetail;
    listContainer.SetList(&gameObject(), rewardDetail_->rewards,
                          UIListContainer<RewardObject, UIReward>::OnUpdate(
                              [](const RewardObject& reward, UIReward& cell) { cell.SetData(reward); }));
}

}  // namespace gatehold
