#include "progression/ranks/RankTypes.h"

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"
#include "progression/ranks/RankUpdateDialog.h"

namespace gatehold {

void RegisterRankTypes() {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
    ComponentRegistry::Register<RankUpdateDialog>();
}

}  // namespace gatehold
