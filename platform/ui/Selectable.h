#pragma once
// Base of the controls the player presses (buttons, toggles): whether it is interactable and the
// graphic that shows its state. A control that is not interactable still catches the pointer
// (the press goes nowhere else), but does nothing with it.
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Graphic.h"

namespace gatehold::platform {

class Selectable : public Component {
    GATEHOLD_TYPE(Selectable)
public:
    bool interactable = true;
    // Defaults to the graphic on the control's own object.
    ObjectRef<Graphic> targetGraphic;

    template <class V>
    void Visit(V& v) {
        v("interactable", interactable);
        v("targetGraphic", targetGraphic);
    }

    // Interactable and live.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    Graphic* TargetGraphic();
};

}  // namespace gatehold::platform
