/*
 * Switches the gate's three effect objects on and off, skipping unset ones; a hit leaves the
 * portal running, while defeat puts it out under explosion and smoke.
 */
#include "battle/board/CharacterGate.h"

#include "platform/engine/GameObject.h"

namespace gatehold {

namespace {
void Show(const platform::ObjectRef<platform::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
}  // namespace

void CharacterGate::Reset() {
    Show(spinPortal, true);
    Show(explosion, false);
    Show(smoke, false);
}

void CharacterGate::PlayExploseWithoutSmoke() { Show(explosion, true); }

void CharacterGate::PlayExplose() {
    Show(spinPortal, false);
    Show(explosion, true);
    Show(smoke, true);
}

}  // namespace gatehold
