#pragma once
// Placed on effect objects of the scenes; it has no behaviour of its own.
#include "platform/engine/Component.h"

namespace gatehold {

class PEDestoryTimed : public platform::Component {
    GATEHOLD_TYPE(PEDestoryTimed)
};

}  // namespace gatehold
