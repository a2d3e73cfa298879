/*
 * Enters the rank widgets and the rank dialog in the component registry, one line per type and
 * with no named operations; a new component of this group needs its own line here to be registered
 * with them.
 */
#include "progression/ranks/RankTypes.h"

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"
#include "progression/ranks/RankProgress.h"
#include "progression/ranks/RankProgressSlot.h"
#include "progression/ranks/RankUpdateDialog.h"
#include "progression/ranks/UIMyInfo.h"
#include "progression/ranks/UITrophy.h"

namespace gatehold {

void RegisterRankTypes() {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
    ComponentRegistry::Register<RankUpdateDialog>();
    ComponentRegistry::Register<RankProgress>();
    ComponentRegistry::Register<RankProgressSlot>();
    ComponentRegistry::Register<UIMyInfo>();
    ComponentRegistry::Register<UITrophy>();
}

}  // namespace gatehold
