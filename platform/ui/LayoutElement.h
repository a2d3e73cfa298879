#pragma once
// Sizes a layout should give an element, overriding what its graphics report; a negative value
// leaves that size to the others. `ignoreLayout` keeps the element out of its parent's group.
#include "platform/engine/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace gatehold::platform {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
    GATEHOLD_TYPE(LayoutElement)
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    template <class V>
    void Visit(V& v) {
        v("ignoreLayout", ignoreLayout);
        v("minWidth", minWidth);
        v("minHeight", minHeight);
        v("preferredWidth", preferredWidth);
        v("preferredHeight", preferredHeight);
        v("flexibleWidth", flexibleWidth);
        v("flexibleHeight", flexibleHeight);
    }

    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return 1; }
    bool IgnoreLayout() const override { return ignoreLayout; }
};

}  // namespace gatehold::platform
