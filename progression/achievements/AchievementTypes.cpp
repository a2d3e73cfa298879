/*
 * Makes the achievement widgets known to the engine at startup: five component types go into the
 * component registry, and two of their methods become operations that a layout can name as text.
 */
#include "progression/achievements/AchievementTypes.h"

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"
#include "progression/achievements/AchievementGiftInfo.h"
#include "progression/achievements/AchievementGiftSlot.h"
#include "progression/achievements/AchievementProcessScv.h"
#include "progression/achievements/UIAchievement.h"
#include "progression/achievements/UIAchievementGroup.h"

namespace gatehold {

void RegisterAchievementTypes() {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
    ComponentRegistry::Register<AchievementGiftInfo>();
    ComponentRegistry::Register<AchievementGiftSlot>();
    ComponentRegistry::Register<AchievementProcessScv>();
    ComponentRegistry::Register<UIAchievement>();
    ComponentRegistry::Register<UIAchievementGroup>();
    // The text is the key of the operation, separate from the C++ name: renaming the method leaves
    // layouts working only while this string stays the same.
    ComponentOperations::Register<AchievementGiftInfo>("ClaimReward", &AchievementGiftInfo::ClaimReward);
    ComponentOperations::Register<AchievementProcessScv>("ShowVipMemberShipDialog", &AchievementProcessScv::ShowVipMemberShipDialog);
}

}  // namespace gatehold
