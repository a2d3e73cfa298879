#pragma once
// Lays its children out in a column, top to bottom.
#include "platform/ui/LayoutGroup.h"

namespace gatehold::platform {

class VerticalLayoutGroup : public LayoutGroup {
    GATEHOLD_TYPE(VerticalLayoutGroup)
protected:
    int MainAxis() const override { return 1; }
};

}  // namespace gatehold::platform
