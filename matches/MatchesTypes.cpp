#include "matches/MatchesTypes.h"

#include "matches/SocialConnect.h"
#include "matches/modes/PVPMode.h"
#include "matches/phases/PhaseManager.h"
#include "platform/engine/ComponentRegistry.h"

namespace gatehold {

void RegisterMatchesTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<SocialConnect>();
    ComponentRegistry::Register<PhaseManager>();
    ComponentRegistry::Register<PVPMode>();
}

}  // namespace gatehold
