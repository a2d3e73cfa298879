#pragma once
// A boss's skill: a component beside its BossController that fires a skill `initSkillTime`
// seconds of game time after the boss comes into play and then every `skillInterval` seconds,
// each counted from the previous due time. A skill that takes time (an attack waiting for its hit
// frame, a dash) holds the clock and starts it again itself when it ends.
#include <string>

#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class AnimatorListener;
class BossController;
class CharacterController;
class SplineFollower;

class BossBehaviour : public platform::Component {
    GATEHOLD_TYPE(BossBehaviour)
public:
    float initSkillTime = 3;
    float skillInterval = 8;

    template <class V>
    void Visit(V& v) {
        platform::VisitInRange(v, "initSkillTime", initSkillTime, 0, 3600);
        // A clock of 0 would fire every frame.
        platform::VisitInRange(v, "skillInterval", skillInterval, 0.1f, 3600);
    }

    // Game time at which the next skill is due.
    float skillTime = 0;
    // The last skill asked for the next to be scheduled at once.
    bool ShouldUpdateSkillTime = false;
    // The clock may fire a skill.
    bool DoSkillEnabled = false;
    platform::Executer Executer;

    // True: the clock goes on at once; false: the skill starts it again itself when it ends.
    virtual bool DoSkill() = 0;
    // The boss came into play (after its set-up) / left it.
    virtual void Active() = 0;
    virtual void Deactive() = 0;
    // The hit frame of the attack animation.
    virtual void OnAttackAnim() = 0;
    // The next skill one interval after the last due time, and the clock running again.
    virtual void UpdateNextSKillTime();

    BossController* Boss() const;
    // The board the boss walks; none before it is spawned.
    CharacterController* Owner() const;

protected:
    void OnCreated() override;
    // The pool handed the boss out: the clock starts over.
    void OnEnable() override;
    void OnDisable() override {}
    void Update() override;
    // Whether the clock may run this frame (the egg boss holds it while it lays).
    virtual bool ClockRuns() const { return true; }

    // Sets the animator attacking; its hit frame calls OnAttackAnim. False when the boss has no
    // animator that raises that frame: the caller strikes at once instead of waiting for ever.
    bool StartAttack();
    void EndAttack();
    SplineFollower* Follower() const;
    void PauseFollower() const;
    void PlayFollower() const;
    // "match: skill local|opponent NAME: WHAT" while the trace listens.
    void TraceSkill(const std::string& what) const;

private:
    mutable bool bossLooked_ = false;
    mutable platform::Ref<BossController> boss_;
};

}  // namespace gatehold
