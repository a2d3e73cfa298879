#pragma once
// A push button: a click while it is interactable runs the calls its layout wires to "onClick",
// then raises `onClick` (listeners in the order added).
#include "platform/Event.h"
#include "platform/engine/LayoutCall.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"

namespace gatehold::platform {

class Button : public Selectable, public IPointerClickHandler {
    GATEHOLD_TYPE(Button)
public:
    Event<> onClick;
    LayoutCalls onClickCalls;

    template <class V>
    void Visit(V& v) {
        Selectable::Visit(v);
        v("onClick", onClickCalls);
    }

    // What a click does, callable from code (nothing while not interactable).
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace gatehold::platform
