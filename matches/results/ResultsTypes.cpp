#include "matches/results/ResultsTypes.h"

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"

namespace gatehold {

void RegisterResultsTypes() {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
}

}  // namespace gatehold
