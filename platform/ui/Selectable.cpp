/*
 * Looks up the graphic afresh on each call, so a later assignment takes effect.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"

namespace gatehold::platform {

Graphic* Selectable::TargetGraphic() {
    if (targetGraphic) return targetGraphic.Get();
    return gameObject().GetComponent<Graphic>();
}

}  // namespace gatehold::platform
