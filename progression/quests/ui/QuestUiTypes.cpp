/*
 * Enters the quest screens' cells, panels, key bars and dialogs in the engine's component
 * registry, one Register call for each type. A derived component such as UIDailyGift or
 * UIDailyQuestKeyProgress has its own call beside that of its base, because each is a separate
 * type to the registry. The function only makes these calls and keeps no state.
 */
#include "progression/quests/ui/QuestUiTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "progression/quests/ui/DailyGiftDialog.h"
#include "progression/quests/ui/DailyQuestDialog.h"
#include "progression/quests/ui/QuestRewardInfoDialog.h"
#include "progression/quests/ui/UIDailyGift.h"
#include "progression/quests/ui/UIDailyGiftButton.h"
#include "progression/quests/ui/UIQuest.h"
#include "progression/quests/ui/UIQuestGroup.h"
#include "progression/quests/ui/UIQuestKeyProgress.h"
#include "progression/quests/ui/UIQuestKeyReward.h"

namespace gatehold {

void RegisterQuestUiTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<UIQuest>();
    ComponentRegistry::Register<UIDailyGift>();
    ComponentRegistry::Register<UIDailyGiftButton>();
    ComponentRegistry::Register<UIQuestKeyReward>();
    ComponentRegistry::Register<UIQuestKeyProgress>();
    ComponentRegistry::Register<UIDailyQuestKeyProgress>();
    ComponentRegistry::Register<UIQuestGroup>();
    ComponentRegistry::Register<DailyGiftDialog>();
    ComponentRegistry::Register<DailyQuestDialog>();
    ComponentRegistry::Register<QuestRewardInfoDialog>();
    ComponentRegistry::Register<RewardQuestDialog>();
}

}  // namespace gatehold
