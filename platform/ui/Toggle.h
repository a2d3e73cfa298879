#pragma once
// An on/off switch. A click flips it while it is interactable; setting a new value raises
// `onValueChanged(value)` (the same value raises nothing). `graphic` (the check mark), when set,
// is shown only while the toggle is on.
#include "platform/Event.h"
#include "platform/engine/LayoutCall.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"

namespace gatehold::platform {

class Toggle : public Selectable, public IPointerClickHandler {
    GATEHOLD_TYPE(Toggle)
public:
    ObjectRef<Graphic> graphic;
    Event<bool> onValueChanged;
    // Calls a layout wires to a change of the value (they take no part of the value).
    LayoutCalls onValueChangedCalls;

    template <class V>
    void Visit(V& v) {
        Selectable::Visit(v);
        v("isOn", isOn_);
        v("graphic", graphic);
        v("onValueChanged", onValueChangedCalls);
    }

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnCreated() override;

private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace gatehold::platform
