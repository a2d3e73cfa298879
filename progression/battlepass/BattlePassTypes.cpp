/*
 * Enters the ten battle-pass component types in the engine's ComponentRegistry and gives
 * BattlePassView one operation that can be called by name. It keeps no state of its own; the
 * single function does all the registering.
 */
#include "progression/battlepass/BattlePassTypes.h"

#include <cstdint>

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"
#include "progression/battlepass/BattlePassPurchaseDialog.h"
#include "progression/battlepass/BattlePassView.h"
#include "progression/battlepass/UIBattlePass.h"
#include "progression/battlepass/UIBattlePassLevel.h"
#include "progression/battlepass/UIBattlePassProgress.h"
#include "progression/battlepass/UIBattlePassProgressAnim.h"
#include "progression/battlepass/UIBattlePassReward.h"
#include "progression/battlepass/UIBattlePassScroller.h"
#include "progression/battlepass/UIBattlePassSeason.h"
#include "progression/battlepass/UIKillCountAnim.h"

namespace gatehold {

void RegisterBattlePassTypes() {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
    ComponentRegistry::Register<BattlePassView>();
    ComponentRegistry::Register<BattlePassPurchaseDialog>();
    ComponentRegistry::Register<UIBattlePass>();
    ComponentRegistry::Register<UIBattlePassScroller>();
    ComponentRegistry::Register<UIBattlePassLevel>();
    ComponentRegistry::Register<UIBattlePassReward>();
    ComponentRegistry::Register<UIBattlePassProgress>();
    ComponentRegistry::Register<UIBattlePassSeason>();
    ComponentRegistry::Register<UIBattlePassProgressAnim>();
    ComponentRegistry::Register<UIKillCountAnim>();
    // The string is the name the operation is found under, and the template arguments fix its
    // target type and its one int32_t argument. The lambda only forwards: whether the kills are
    // added is decided in BattlePassView::AddKillCount, which checks the cheat setting.
    ComponentOperations::RegisterFunction<BattlePassView, int32_t>(
        "AddKillCount", [](BattlePassView& view, int32_t kills) { view.AddKillCount(kills); });
}

}  // namespace gatehold
