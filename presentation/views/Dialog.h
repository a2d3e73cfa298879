#pragma once
// Base of every popup. The DialogManager lists it while it shows and sorts its canvas. A tap on
// the dialog's own area that no control inside takes reaches the tap handler: outside `container`
// it closes the dialog when `closeOnTouchOutside` is set. The layout's backdrop is a graphic
// (raycast target) on the dialog's root or below it, so taps around the panel land on the dialog.
#include "platform/engine/ObjectRef.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "presentation/views/BaseView.h"

namespace gatehold {

class Dialog : public BaseView, public platform::IPointerClickHandler {
    GATEHOLD_TYPE(Dialog)
public:
    bool alwaysTop = false;
    bool closeOnTouchOutside = true;
    // The visible panel: taps inside it never close the dialog. Without it taps never do.
    platform::ObjectRef<platform::RectTransform> container;

    template <class V>
    void Visit(V& v) {
        BaseView::Visit(v);
        v("alwaysTop", alwaysTop);
        v("closeOnTouchOutside", closeOnTouchOutside);
        v("container", container);
    }

    // From the end of a show to the next hide.
    bool IsShown() const { return isShown_; }

    void OnWillShow(const ViewParams&) override {}
    void OnWillHide() override {}
    void DoShow(const ViewParams& params) override;
    using BaseView::Hide;
    // Nothing when not shown (hiding twice is harmless).
    void Hide(bool instantHide) override;

    // The tap handler.
    void OnPointerClick(platform::PointerEventData& eventData) override;
    virtual void OnShown() {}
    virtual void OnTouchOutside();

private:
    bool isShown_ = false;
};

}  // namespace gatehold
