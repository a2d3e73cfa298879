#include "progression/rewards/UIRewardResult.h"

namespace gatehold {

// Filled in with the reward dialogs.
void UIRewardResult::SetData(const RewardResult&) {}

}  // namespace gatehold
