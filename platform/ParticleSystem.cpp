/*
 * Simulates no single particle: each answer comes from comparing the elapsed simulated time with
 * the end of the emission and the time of the last clear. Play, Stop, Pause and Clear only move
 * those marks, on one system or on those below it too. Update notices when a played system has run
 * out, and then runs the stop action.
 */
#include "platform/ParticleSystem.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace gatehold::platform {

double ParticleSystem::Clock() const { return useUnscaledTime ? Time::UnscaledTimeD() : Time::TimeD(); }

// Progress is a base plus the clock time since clockRef_, scaled by speed: base 2, reference 10,
// clock 13 and speed 2 give 8.
double ParticleSystem::Elapsed() const {
    if (phase_ == Phase::Stopped) return 0;
    return paused_ ? elapsedBase_ : elapsedBase_ + (Clock() - clockRef_) * simulationSpeed_;
}

// Elapsed reads clockRef_, so the base must be taken before the reference moves.
void ParticleSystem::Rebase() {
    elapsedBase_ = Elapsed();
    clockRef_ = Clock();
}

// A loop ends at infinity, so no elapsed time reaches it until Stop sets a finite end.
double ParticleSystem::EmissionEnd() const {
    if (phase_ == Phase::Stopping) return stoppedAt_;
    return loop ? HUGE_VAL : duration;
}

// With duration 5 and lifetime 5 a pass is alive until 10. A clear at 6 ends it at once, while a
// clear at 3 does not, since emission goes on to 5.
bool ParticleSystem::ParticlesAlive(double elapsed) const {
    if (phase_ == Phase::Stopped) return false;
    const double end = EmissionEnd();
    // Frame times do not add up exactly: this close to an end counts as past it.
    if (elapsed + Time::kEpsilon < end) return true;  // still emitting
    // The last particles were born at the end of the emission, unless a clear came later.
    return end > clearedAt_ && elapsed + Time::kEpsilon < end + startLifetime;
}

bool ParticleSystem::isPlaying() const {
    return phase_ == Phase::Playing && !paused_ && ParticlesAlive(Elapsed());
}

bool ParticleSystem::isEmitting() const {
    return phase_ == Phase::Playing && !paused_ && Elapsed() + Time::kEpsilon < EmissionEnd();
}

bool ParticleSystem::IsAlive() const { return ParticlesAlive(Elapsed()); }

bool ParticleSystem::isStopped() const { return !paused_ && !IsAlive(); }

float ParticleSystem::time() const {
    if (phase_ == Phase::Stopped) return 0;
    const double e = std::min(Elapsed(), EmissionEnd());
    // A 5-second loop stopped at 12 stays at 2. A zero duration skips fmod, which would give NaN.
    if (loop && duration > 0) return static_cast<float>(std::fmod(e, static_cast<double>(duration)));
    return static_cast<float>(std::min(e, static_cast<double>(duration)));
}

void ParticleSystem::SetSimulationSpeed(float speed) {
    // Written this way round so that NaN is refused too.
    if (!(speed >= 0)) return;
    // Must come before the new speed is set, or time already played would be rescaled: 4 seconds
    // at speed 1 would jump to 8 at speed 2.
    Rebase();
    simulationSpeed_ = speed;
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren || !IsCreated()) {
        f(*this);
        return;
    }
    std::vector<Ref<ParticleSystem>> systems;
    for (ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>()) systems.emplace_back(s);
    // An inactive object's own system still hears the call (it ignores a play).
    if (systems.empty()) systems.emplace_back(this);
    for (auto& s : systems)
        if (s) f(*s);
}

void ParticleSystem::PlaySelf() {
    if (!IsCreated() || !gameObject().ActiveInHierarchy()) return;
    // Resuming keeps the phase, so a system paused after Stop goes on dying out and does not emit
    // again. Moving clockRef_ leaves the paused time out.
    if (paused_) {
        clockRef_ = Clock();
        paused_ = false;
        return;
    }
    if (isPlaying()) return;
    phase_ = Phase::Playing;
    elapsedBase_ = 0;
    clockRef_ = Clock();
    clearedAt_ = -1;
    actionDue_ = false;
    ++playCount_;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    if (phase_ == Phase::Stopped) return;
    if (paused_) {
        clockRef_ = Clock();
        paused_ = false;
    }
    const double e = Elapsed();
    // EmissionEnd depends on the phase, so it is read before the phase changes. A second Stop
    // keeps the first stoppedAt_ but can still clear.
    if (phase_ == Phase::Playing) {
        // The emission ends now, or ended already for a finished one-shot pass.
        stoppedAt_ = std::min(e, EmissionEnd());
        phase_ = Phase::Stopping;
    }
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) clearedAt_ = e;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s.phase_ == Phase::Stopped || s.paused_) return;
        // Taken before paused_ is set, because Elapsed returns the stored base from then on.
        s.elapsedBase_ = s.Elapsed();
        s.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s.phase_ != Phase::Stopped) s.clearedAt_ = s.Elapsed();
    });
}

void ParticleSystem::Update() {
    if (phase_ != Phase::Stopped && !paused_ && !ParticlesAlive(Elapsed())) {
        // The phase changes before the action runs, so a callback that calls Play starts a new
        // pass that stays in force.
        phase_ = Phase::Stopped;
        actionDue_ = true;
    }
    if (actionDue_) {
        actionDue_ = false;
        RunStopAction();
    }
}

void ParticleSystem::RunStopAction() {
    if (stopAction == ParticleSystemStopAction::None) return;
    ++stopActionCount_;
    switch (stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: gameObject().SetActive(false); break;
        case ParticleSystemStopAction::Destroy: Engine::Destroy(&gameObject()); break;
        case ParticleSystemStopAction::Callback: {
            // The callbacks may destroy this system or a receiver, so both are held as Refs and
            // tested before use. Receivers are gathered first, so that changes to the component
            // list do not disturb the loop.
            Ref<ParticleSystem> self(this);
            if (onStopped) onStopped(*this);
            if (!self) return;
            std::vector<Ref<Component>> receivers;
            for (auto& c : gameObject().Components())
                if (dynamic_cast<ParticleSystemStoppedReceiver*>(c.get())) receivers.emplace_back(c.get());
            for (auto& r : receivers) {
                if (!r || !self) continue;
                auto* receiver = dynamic_cast<ParticleSystemStoppedReceiver*>(r.Get());
                Engine::InvokeHook(*r, "OnParticleSystemStopped", [&] { receiver->OnParticleSystemStopped(*this); });
            }
            break;
        }
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // Set directly, so Update finds no finished play and runs no action. Clearing paused_ makes
    // the next play start from zero instead of resuming.
    phase_ = Phase::Stopped;
    paused_ = false;
    actionDue_ = false;
    elapsedBase_ = 0;
}

}  // namespace gatehold::platform
