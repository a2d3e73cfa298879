/*
 * Compares the position with the last reported one, so slow drift adds up until it counts.
 */
#include "presentation/world/PositionChangeListener.h"

#include "platform/Geometry.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

void PositionChangeListener::LateUpdate() {
    const platform::Vector3 position = transform().Position();
    if (platform::math::Approximately(position, LastPosition)) return;
    if (OnChanged) OnChanged();
    // Set after the callback, which can still read the old position.
    LastPosition = position;
}

}  // namespace gatehold
