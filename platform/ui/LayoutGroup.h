#pragma once
// Base of the layout groups: lays out the live child rectangles of its object (those not ignoring
// layout) in one row or column inside its padding. Children are placed from the top-left corner
// (the start of the row or column), `spacing` apart. With `childControlWidth`/`Height` a child
// is given its preferred size on that axis (its minimum when larger), plus a share of the spare
// room when `childForceExpand…` is set; otherwise the child keeps its size. The group reports
// as its own preferred size the padding plus the children's sizes and spacings.
//
// A group lays out when a layout rebuild reaches it (LayoutRebuilder); it marks itself for one
// when it is enabled or its size changes.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

namespace gatehold::platform {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }

    template <class V>
    void Visit(V& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup, public IRectDimensionsListener {
    GATEHOLD_TYPE(LayoutGroup)
public:
    RectOffset padding;
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    template <class V>
    void Visit(V& v) {
        v("padding", padding);
        v("spacing", spacing);
        v("childControlWidth", childControlWidth);
        v("childControlHeight", childControlHeight);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
    }

    RectTransform& rectTransform() const;
    // The children it lays out, in sibling order.
    std::vector<RectTransform*> RectChildren() const;

    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
    float MinWidth() const override { return min_[0]; }
    float PreferredWidth() const override { return preferred_[0]; }
    float MinHeight() const override { return min_[1]; }
    float PreferredHeight() const override { return preferred_[1]; }
    void OnRectTransformDimensionsChange() override;

    void SetDirty();

protected:
    // 0 for a row (HorizontalLayoutGroup), 1 for a column (VerticalLayoutGroup).
    virtual int MainAxis() const = 0;
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    float ChildSize(RectTransform& child, int axis, bool preferred) const;
    float min_[2] = {0, 0};
    float preferred_[2] = {0, 0};
};

}  // namespace gatehold::platform
