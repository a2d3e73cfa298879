#pragma once
#include "framework/definitions/TypedId.h"

namespace gatehold {

// Names a store package group by id (the group a list or an offer dialog is set up to show).
using IAPGroupId = TypedId<struct IAPGroupIdTag>;

}  // namespace gatehold
