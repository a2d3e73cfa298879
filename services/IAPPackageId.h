#pragma once
#include "framework/definitions/TypedId.h"

namespace gatehold {

// Names a store package by id (the package a card or a widget is set up to show).
using IAPPackageId = TypedId<struct IAPPackageIdTag>;

}  // namespace gatehold
