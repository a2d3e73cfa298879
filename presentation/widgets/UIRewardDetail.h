#pragma once
// A reward bundle as a list of reward cells, one per row in the bundle's order, bound under the
// component's own node.
#include <optional>
#include <vector>

#include "framework/rewards/RewardDetail.h"
#include "platform/engine/Component.h"
#include "presentation/views/UIListContainer.h"
#include "presentation/widgets/UIReward.h"

namespace gatehold {

class UIRewardDetail : public platform::Component {
    GATEHOLD_TYPE(UIRewardDetail)
public:
    UIListContainer<RewardObject, UIReward> listContainer;

    // A copy of the bundle shown last; none before the first SetData.
    const std::optional<gatehold::RewardDetail>& RewardDetail() const { return rewardDetail_; }
    // Every reward cell below the node, inactive ones included, collected at the first call.
    const std::vector<platform::Ref<UIReward>>& UIRewards();

    void SetData(const gatehold::RewardDetail& rewardDetail);

private:
    std::optional<gatehold::RewardDetail> rewardDetail_;
    std::vector<platform::Ref<UIReward>> uiRewards_;
    bool collected_ = false;
};

}  // namespace gatehold
