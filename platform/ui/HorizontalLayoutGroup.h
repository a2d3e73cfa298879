#pragma once
// Lays its children out in a row, left to right.
#include "platform/ui/LayoutGroup.h"

namespace gatehold::platform {

class HorizontalLayoutGroup : public LayoutGroup {
    GATEHOLD_TYPE(HorizontalLayoutGroup)
protected:
    int MainAxis() const override { return 0; }
};

}  // namespace gatehold::platform
