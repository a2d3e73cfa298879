#pragma once
// The settings switch of the sound-effects flag.
#include "presentation/widgets/UIMusicFlagToggle.h"

namespace gatehold {

class UISoundToggle : public UIMusicFlagToggle {
    GATEHOLD_TYPE(UISoundToggle)
public:
    UISoundToggle() : UIMusicFlagToggle(Flag::Sfx) {}
};

}  // namespace gatehold
