#pragma once
#include "framework/TypedId.h"

namespace gatehold {

// Names an item definition by id.
using ItemDefinitionId = TypedId<struct ItemDefinitionIdTag>;

}  // namespace gatehold
