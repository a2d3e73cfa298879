#pragma once
// Sizes its node to its content along either axis, as a content-size fitter does, but never asks
// for a layout while the layout system is rebuilding: such a request waits for the next frame.
#include "platform/JsonTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

namespace gatehold {

class FixContentSizeFitter : public platform::Component,
                             public platform::ILayoutSelfController,
                             public platform::IRectDimensionsListener {
    GATEHOLD_TYPE(FixContentSizeFitter)
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    template <class V>
    void Visit(V& v) {
        v("horizontalFit", horizontalFit_);
        v("verticalFit", verticalFit_);
    }

    FitMode HorizontalFit() const { return horizontalFit_; }
    FitMode VerticalFit() const { return verticalFit_; }
    // A different mode asks for a layout; the same one does nothing.
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    // Whether it drives the rectangle's size along the axis (0: x, 1: y) now, so that other
    // controllers leave that size alone.
    bool Drives(int axis) const { return (driven_ & (1u << axis)) != 0; }

    // The layout passes.
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;

private:
    platform::RectTransform& Rect();
    void SetDirty();
    void FitAxis(int axis);

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
    unsigned driven_ = 0;
    platform::Ref<platform::RectTransform> rect_;
    platform::DelayHandle deferred_;
};

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::FixContentSizeFitter::FitMode> {
    static constexpr bool kNamed = true;
    static constexpr std::pair<gatehold::FixContentSizeFitter::FitMode, const char*> kValues[] = {
        {gatehold::FixContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
        {gatehold::FixContentSizeFitter::FitMode::MinSize, "MinSize"},
        {gatehold::FixContentSizeFitter::FitMode::PreferredSize, "PreferredSize"}};
};
}  // namespace gatehold::platform
