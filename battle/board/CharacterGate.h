#pragma once
// The gate at the end of a board's path: its portal, and the explosion and smoke that show a
// hit and the final defeat.
#include "platform/JsonVisit.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class CharacterGate : public platform::Component {
    GATEHOLD_TYPE(CharacterGate)
public:
    platform::ObjectRef<platform::GameObject> spinPortal;
    platform::ObjectRef<platform::GameObject> explosion;
    platform::ObjectRef<platform::GameObject> smoke;

    template <class V>
    void Visit(V& v) {
        v("spinPortal", spinPortal);
        v("explosion", explosion);
        v("smoke", smoke);
    }

    // Portal shown, explosion and smoke hidden.
    void Reset();
    // A mob reached the gate.
    void PlayExploseWithoutSmoke();
    // The loser's gate at the end of a match.
    void PlayExplose();

protected:
    void OnCreated() override { Reset(); }
};

}  // namespace gatehold
