#pragma once
// The layout system's roles. An element reports its sizes (ILayoutElement); controllers set
// sizes and positions (ILayoutController): a self controller its own rectangle (content-size
// fitters), a group its children's. A rebuild runs, per axis (x first, then y): every element's
// CalculateLayoutInput from the deepest up, then every controller's SetLayout from the top down,
// a self controller before a group on the same object.
namespace gatehold::platform {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // Negative: "no opinion" (another element of the object, or 0, decides).
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    // Among several elements on one object the highest priority wins; LayoutElement has 1,
    // the rest 0.
    virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutSelfController : public ILayoutController {};
class ILayoutGroup : public ILayoutController {};

// A rectangle with a component that ignores layout is left alone by its parent's group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace gatehold::platform
