#pragma once
// The line of a beam, a laser or a chain: two ends that it follows while shown, ending by itself
// after its time to live. Pooled. Nothing is drawn; the line keeps its two points.
#include <functional>

#include "battle/bullets/WorldMemo.h"
#include "platform/JsonVisit.h"
#include "platform/Math.h"
#include "platform/ParticleSystem.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class BeamFx : public platform::Component {
    GATEHOLD_TYPE(BeamFx)
public:
    platform::ObjectRef<platform::ParticleSystem> beamStart;
    platform::ObjectRef<platform::ParticleSystem> beamImpact;

    template <class V>
    void Visit(V& v) {
        v("beamStart", beamStart);
        v("beamImpact", beamImpact);
    }

    bool isShoting = false;
    platform::Ref<platform::GameObject> startTrans;
    platform::Ref<platform::GameObject> endTrans;
    float eslapedBeamTime = 0;
    float timeToLive = 0;
    // Once, when the line ends, unless it is stopped by force.
    std::function<void()> onBeamEnd;
    // The drawn line's two points.
    platform::Vector3 linePoints[2]{};

    // `hitTimeInterval` is accepted and not used.
    virtual void ShotBeam(platform::GameObject& start, platform::GameObject& end, float time2Live, float hitTimeInterval);
    virtual void StopBeam(bool force);
    // Each frame while shooting, called by the line's owner.
    virtual void UpdateBeam();

protected:
    void OnDisable() override;

private:
    void Follow();

    // The start of a line mostly stands still (a hero's gun point): read and placed once while it
    // does.
    WorldMemo startRead_, startPlaced_;
};

}  // namespace gatehold
