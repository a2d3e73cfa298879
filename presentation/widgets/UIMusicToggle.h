#pragma once
// The settings switch of the music flag.
#include "presentation/widgets/UIMusicFlagToggle.h"

namespace gatehold {

class UIMusicToggle : public UIMusicFlagToggle {
    GATEHOLD_TYPE(UIMusicToggle)
public:
    UIMusicToggle() : UIMusicFlagToggle(Flag::Music) {}
};

}  // namespace gatehold
