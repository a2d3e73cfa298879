#include "matches/search/SearchTypes.h"

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"

namespace gatehold {

void RegisterSearchTypes() {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
}

}  // namespace gatehold
