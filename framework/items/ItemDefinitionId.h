#pragma once
#include "framework/definitions/TypedId.h"

namespace gatehold {

// Names an item definition by id.
using ItemDefinitionId = TypedId<struct ItemDefinitionIdTag>;

}  // namespace gatehold
