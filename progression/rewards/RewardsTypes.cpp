/*
 * Enters the reward and chest components in the component registry and binds one named operation,
 * all in a single call. The callback receiver and the chest dialogs come from other folders yet
 * are registered here with the reward widgets.
 */
#include "progression/rewards/RewardsTypes.h"

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"
#include "progression/RewardCallbackReceiver.h"
#include "progression/chests/ChestInfoDialog.h"
#include "progression/chests/ChestRewardDialog.h"
#include "progression/chests/OpenChestAnimDialog.h"
#include "progression/rewards/CardNew.h"
#include "progression/rewards/RewardInfoDialog.h"
#include "progression/rewards/UIItemRewardDetail.h"
#include "progression/rewards/UIRewardResult.h"

namespace gatehold {

void RegisterRewardsTypes() {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
    ComponentRegistry::Register<RewardCallbackReceiver>();
    ComponentRegistry::Register<CardNew>();
    ComponentRegistry::Register<RewardInfoDialog>();
    ComponentRegistry::Register<UIItemRewardDetail>();
    ComponentRegistry::Register<UIRewardResult>();
    ComponentRegistry::Register<ChestInfoDialog>();
    ComponentRegistry::Register<ChestRewardDialog>();
    ComponentRegistry::Register<OpenChestAnimDialog>();
    // The string is independent of the C++ name: renaming the method leaves "Close" as it is,
    // while changing the string affects whatever looks the operation up.
    ComponentOperations::Register<OpenChestAnimDialog>("Close", &OpenChestAnimDialog::Close);
}

}  // namespace gatehold
