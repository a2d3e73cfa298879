#pragma once
#include "framework/definitions/TypedId.h"

namespace gatehold {

// Names a currency by id.
using CurrencyId = TypedId<struct CurrencyIdTag>;

}  // namespace gatehold
