#pragma once
#include "framework/definitions/TypedId.h"

namespace gatehold {

// Names a chest of ChestAsset by id (settings rows that name a chest).
using ChestId = TypedId<struct ChestIdTag>;

}  // namespace gatehold
