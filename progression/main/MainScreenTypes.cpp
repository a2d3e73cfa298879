#include "progression/main/MainScreenTypes.h"

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"

namespace gatehold {

void RegisterMainScreenTypes() {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
}

}  // namespace gatehold
