#include "platform/ui/Toggle.h"

#include "platform/engine/GameObject.h"

namespace gatehold::platform {

void Toggle::OnCreated() { ShowGraphic(); }

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    onValueChangedCalls.Invoke();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    // The check mark's own object is left active: only the mark is hidden, as the engine's UI
    // fades it, so a mark that is also a layout's parent keeps its children.
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn_);
}

}  // namespace gatehold::platform
