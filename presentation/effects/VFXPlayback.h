#pragma once
// A pooled effect that plays once and switches itself off, which hands it back to its pool.
// Play restarts the particle system and stops the effect `playBackTime` seconds of game time
// later; playing again while it runs starts that wait over, so the effect lasts its full time
// from the latest play.
#include "platform/JsonRange.h"
#include "platform/ParticleSystem.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class VFXPlayback : public platform::Component {
    GATEHOLD_TYPE(VFXPlayback)
public:
    static constexpr float kMaxPlayBackTime = 3600;

    // Seconds of game time from a play to the stop.
    float playBackTime = 1;
    // The system to play; when none is set, the first one on this object is taken the first
    // time it is needed.
    platform::ObjectRef<platform::ParticleSystem> particle;

    template <class V>
    void Visit(V& v) {
        platform::VisitInRange(v, "playBackTime", playBackTime, 0, kMaxPlayBackTime);
        v("particle", particle);
    }

    // On an object that is not active, nothing plays and nothing is scheduled.
    void Play();
    // Stops the system and deactivates the object (the pool takes it back).
    void Stop();

    // The system this effect plays, or none.
    platform::ParticleSystem* Particle();
    // Whether a stop is pending from the latest play.
    bool IsStopPending() const;

protected:
    void OnCreated() override;

private:
    platform::Executer executer_;
    platform::DelayHandle stopCall_;
};

}  // namespace gatehold
