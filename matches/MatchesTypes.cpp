#include "matches/MatchesTypes.h"

#include "matches/SocialConnect.h"
#include "platform/engine/ComponentRegistry.h"

namespace gatehold {

void RegisterMatchesTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<SocialConnect>();
}

}  // namespace gatehold
