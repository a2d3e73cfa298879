/*
 * A pointer click and a call from code share Press, so both obey IsInteractable.
 */
#include "platform/ui/Button.h"

namespace gatehold::platform {

void Button::Press() {
    if (!IsInteractable()) return;
    onClickCalls.Invoke();
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) { Press(); }

}  // namespace gatehold::platform
