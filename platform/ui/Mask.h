#pragma once
// Clips the elements below it to its rectangle: pointer events outside it do not reach them
// (a scroll view's viewport carries one).
#include "platform/engine/Component.h"

namespace gatehold::platform {

class Mask : public Component {
    GATEHOLD_TYPE(Mask)
};

}  // namespace gatehold::platform
