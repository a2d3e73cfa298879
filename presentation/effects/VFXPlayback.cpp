/*
 * Runs a pooled effect for a set time. Play restarts the particles and schedules Stop, which
 * deactivates the object.
 */
#include "presentation/effects/VFXPlayback.h"

#include "platform/engine/GameObject.h"

namespace gatehold {

using platform::ParticleSystem;
using platform::Ref;

void VFXPlayback::OnCreated() { executer_.Bind(&gameObject()); }

ParticleSystem* VFXPlayback::Particle() {
    // Looked up once and kept; while none is found, each call searches again.
    if (!particle) particle = gameObject().GetComponent<ParticleSystem>();
    return particle.Get();
}

bool VFXPlayback::IsStopPending() const { return platform::DelayedCalls::IsPending(stopCall_); }

void VFXPlayback::Play() {
    if (!gameObject().ActiveInHierarchy()) return;
    if (!executer_.IsBound()) executer_.Bind(&gameObject());
    if (ParticleSystem* system = Particle()) {
        system->Stop();
        system->Play();
    }
    // The earlier play's stop would end this play early.
    executer_.Cancel(stopCall_);
    Ref<VFXPlayback> self(this);
    stopCall_ = executer_.Delay(playBackTime, [self] {
        // The reference is tested when the delay fires, as the component may be gone by then.
        if (self) self->Stop();
    });
}

void VFXPlayback::Stop() {
    // A direct call also drops the pending stop, so it cannot cut short a later play.
    executer_.Cancel(stopCall_);
    stopCall_ = {};
    if (ParticleSystem* system = Particle()) system->Stop();
    gameObject().SetActive(false);
}

}  // namespace gatehold
