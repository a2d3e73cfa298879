#pragma once
// Placed on objects of the scenes; it has no behaviour of its own.
#include "platform/engine/Component.h"

namespace gatehold {

class AndroidShadowBlow : public platform::Component {
    GATEHOLD_TYPE(AndroidShadowBlow)
};

}  // namespace gatehold
