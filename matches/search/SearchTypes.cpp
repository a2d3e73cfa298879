/*
 * Registers the find-opponent dialog as a component type and binds the operation name
 * "CancelClicked" to the member function that handles it.
 */
#include "matches/search/SearchTypes.h"

#include "matches/search/FindOpponentDialog.h"
#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"

namespace gatehold {

void RegisterSearchTypes() {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
    ComponentRegistry::Register<FindOpponentDialog>();
    ComponentOperations::Register<FindOpponentDialog>("CancelClicked", &FindOpponentDialog::CancelClicked);
}

}  // namespace gatehold
