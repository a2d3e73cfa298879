#pragma once
// A particle effect on an object. Nothing is drawn: the system knows whether it emits and
// whether particles are still alive, on game time (or unscaled time), and applies its stop
// action once it has wholly stopped.
//
// A play emits for `duration` seconds (forever when looping); the last particles live
// `startLifetime` seconds more, and the system counts as playing until they are gone. Stop ends
// the emission at once (isPlaying turns false) and lets the living particles die out, or clears
// them too. Once a played system has no emission and no particles left, its stop action runs in
// its next per-frame step: None, Disable (deactivates the object), Destroy (destroys the
// object) or Callback (`onStopped`, then every ParticleSystemStoppedReceiver on the object).
// Deactivating the object stops and clears the system without its stop action; activating it
// plays it when `playOnAwake` is set.
#include <functional>

#include "platform/JsonRange.h"
#include "platform/JsonTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gatehold::platform {

class ParticleSystem;

enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// Implemented by components that want the Callback stop action of a system on their object.
class ParticleSystemStoppedReceiver {
public:
    virtual ~ParticleSystemStoppedReceiver() = default;
    virtual void OnParticleSystemStopped(ParticleSystem& system) = 0;
};

template <>
struct EnumNames<ParticleSystemStopAction> {
    static constexpr bool kNamed = true;
    static constexpr std::pair<ParticleSystemStopAction, const char*> kValues[] = {
        {ParticleSystemStopAction::None, "None"},
        {ParticleSystemStopAction::Disable, "Disable"},
        {ParticleSystemStopAction::Destroy, "Destroy"},
        {ParticleSystemStopAction::Callback, "Callback"}};
};

class ParticleSystem : public Component {
    GATEHOLD_TYPE(ParticleSystem)
public:
    float duration = 5;
    bool loop = true;
    float startLifetime = 5;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    std::function<void(ParticleSystem&)> onStopped;

    template <class V>
    void Visit(V& v) {
        VisitInRange(v, "duration", duration, 0, 1e6f);
        v("loop", loop);
        VisitInRange(v, "startLifetime", startLifetime, 0, 1e6f);
        v("playOnAwake", playOnAwake);
        v("useUnscaledTime", useUnscaledTime);
        VisitInRange(v, "simulationSpeed", simulationSpeed_, 0, 100);
        v("stopAction", stopAction);
    }

    // `withChildren` takes in the systems on the object's active descendants too.
    // Play starts a stopped system, resumes a paused one, and leaves a playing one as it is.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the living particles; emission goes on.
    void Clear(bool withChildren = true);

    bool isPlaying() const;
    bool isEmitting() const;
    bool isPaused() const { return paused_; }
    bool isStopped() const;
    // Emitting, or particles still alive (paused ones too).
    bool IsAlive() const;
    // Seconds into the current pass of the emission.
    float time() const;

    float simulationSpeed() const { return simulationSpeed_; }
    // 0 or more; the progress so far is kept.
    void SetSimulationSpeed(float speed);

    // Plays started since creation, and stop actions run.
    int PlayCount() const { return playCount_; }
    int StopActionCount() const { return stopActionCount_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Phase { Stopped, Playing, Stopping };
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    double Clock() const;
    double Elapsed() const;  // simulated seconds since the play began
    double EmissionEnd() const;
    bool ParticlesAlive(double elapsed) const;
    void Rebase();
    void RunStopAction();
    template <class F>
    void ForEach(bool withChildren, F&& f);

    Phase phase_ = Phase::Stopped;
    bool paused_ = false;
    bool actionDue_ = false;
    float simulationSpeed_ = 1;
    double elapsedBase_ = 0;
    double clockRef_ = 0;
    double stoppedAt_ = 0;   // elapsed time at Stop
    double clearedAt_ = -1;  // elapsed time of the last clear
    int playCount_ = 0;
    int stopActionCount_ = 0;
};

}  // namespace gatehold::platform
