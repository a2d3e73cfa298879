/*
 * Runs a line between two objects: ShotBeam starts it, UpdateBeam moves its ends and adds up frame
 * time, and StopBeam hides it and hands control to the end callback.
 */
#include "battle/bullets/BeamFx.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gatehold {

void BeamFx::Follow() {
    platform::GameObject* start = startTrans.Get();
    platform::GameObject* end = endTrans.Get();
    // An end whose object is gone keeps its last point, so the line holds there until it stops.
    if (start) linePoints[0] = startRead_.Position(start->transform);
    if (end) linePoints[1] = end->transform.Position();
    if (platform::ParticleSystem* p = beamStart.Get()) startPlaced_.SetPosition(p->transform(), linePoints[0]);
    if (platform::ParticleSystem* p = beamImpact.Get()) p->transform().SetPosition(linePoints[1]);
}

void BeamFx::ShotBeam(platform::GameObject& start, platform::GameObject& end, float time2Live, float /*hitTimeInterval*/) {
    startTrans = platform::Ref<platform::GameObject>(&start);
    endTrans = platform::Ref<platform::GameObject>(&end);
    gameObject().SetActive(true);
    eslapedBeamTime = 0;
    timeToLive = time2Live;
    isShoting = true;
    // Placed before Play, so the particles start at the new ends and not where the last shot left
    // them.
    Follow();
    if (platform::ParticleSystem* p = beamStart.Get()) p->Play();
    if (platform::ParticleSystem* p = beamImpact.Get()) p->Play();
}

void BeamFx::UpdateBeam() {
    if (!isShoting) return;
    Follow();
    eslapedBeamTime += platform::Time::deltaTime();
    if (eslapedBeamTime > timeToLive) StopBeam(false);
}

void BeamFx::StopBeam(bool force) {
    linePoints[0] = linePoints[1] = platform::Vector3::Zero();
    isShoting = false;
    // Taken into a local first, because hiding the object below runs OnDisable, which clears
    // onBeamEnd. It is called last, when the beam's own state is already reset.
    std::function<void()> end = std::move(onBeamEnd);
    onBeamEnd = nullptr;
    startTrans.Reset();
    endTrans.Reset();
    gameObject().SetActive(false);
    if (!force && end) end();
}

void BeamFx::OnDisable() {
    // Back in the pool: an end call left from this life must never run in the next.
    isShoting = false;
    onBeamEnd = nullptr;
}

}  // namespace gatehold
