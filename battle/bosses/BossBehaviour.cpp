/*
 * Runs the timer behind a boss's skill and gives the skills their shared tools. Enabling sets the
 * first due time; each frame Update compares it with game time, stops the clock and calls DoSkill,
 * whose result decides whether the clock restarts at once or waits for the skill to call
 * UpdateNextSKillTime. Attack skills go through StartAttack, and the animator's listener brings
 * the hit frame back as OnAttackAnim.
 */
#include "battle/bosses/BossBehaviour.h"

#include "battle/board/CharacterController.h"
#include "battle/bosses/BossController.h"
#include "battle/match/MatchTrace.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "presentation/animation/AnimatorListener.h"
#include "presentation/world/SplineFollower.h"

namespace gatehold {

BossController* BossBehaviour::Boss() const {
    // The flag is kept apart from the reference so that a failed lookup is remembered too and not
    // repeated on each call.
    if (!bossLooked_) {
        bossLooked_ = true;
        boss_ = platform::Ref<BossController>(gameObject().GetComponent<BossController>());
    }
    return boss_.Get();
}

CharacterController* BossBehaviour::Owner() const {
    BossController* boss = Boss();
    return boss ? boss->Character.Get() : nullptr;
}

void BossBehaviour::OnCreated() {
    Executer.Bind(&gameObject());
    // The listener holds the callback, so it captures a Ref that is tested before use instead of a
    // bare this.
    platform::Ref<BossBehaviour> self(this);
    if (auto* listener = gameObject().GetComponentInChildren<AnimatorListener>(true))
        listener->onAttackAnim = [self] {
            if (self) self->OnAttackAnim();
        };
}

void BossBehaviour::OnEnable() {
    DoSkillEnabled = true;
    ShouldUpdateSkillTime = false;
    skillTime = platform::Time::time() + initSkillTime;
}

void BossBehaviour::Update() {
    if (!DoSkillEnabled || !ClockRuns() || platform::Time::time() < skillTime) return;
    // Stopped before DoSkill, because a skill may end inside that call and restart the clock
    // itself; clearing the flag afterwards would undo that and leave the boss without further
    // skills.
    DoSkillEnabled = false;
    const bool next = DoSkill();
    ShouldUpdateSkillTime = next;
    if (next) UpdateNextSKillTime();
}

void BossBehaviour::UpdateNextSKillTime() {
    ShouldUpdateSkillTime = false;
    DoSkillEnabled = true;
    // Adds to the old due time, not to the present: due at 13 with an interval of 8, a skill that
    // ends at 15 is still followed by one at 21.
    skillTime += skillInterval;
}

bool BossBehaviour::AnimatorRaisesAttack() const {
    BossController* boss = Boss();
    platform::Animator* animator = boss ? boss->Animator() : nullptr;
    if (!animator || !animator->HasParameter(BossController::kAttack)) return false;
    // The listener must sit on the animator's own object; one elsewhere among the children does
    // not count here.
    if (!animator->gameObject().GetComponent<AnimatorListener>()) return false;
    const platform::AnimatorControllerPtr& controller = animator->controller();
    if (!controller) return false;
    for (const platform::AnimationClipData& clip : controller->clips)
        for (const platform::AnimationEvent& event : clip.events)
            if (event.functionName == AnimatorListener::kAttackEvent) return true;
    return false;
}

bool BossBehaviour::StartAttack() {
    if (!AnimatorRaisesAttack()) return false;
    // Boss() needs no null test, since AnimatorRaisesAttack is false without a boss.
    Boss()->SetAnimBool(BossController::kAttack, true);
    return true;
}

void BossBehaviour::EndAttack() {
    if (BossController* boss = Boss()) boss->SetAnimBool(BossController::kAttack, false);
}

SplineFollower* BossBehaviour::Follower() const {
    BossController* boss = Boss();
    return boss ? boss->Follower() : nullptr;
}

void BossBehaviour::PauseFollower() const {
    if (SplineFollower* follower = Follower()) follower->Pause();
}

void BossBehaviour::PlayFollower() const {
    if (SplineFollower* follower = Follower()) follower->Play();
}

void BossBehaviour::TraceSkill(const std::string& what) const {
    if (!MatchTrace::On()) return;
    const BossController* boss = Boss();
    const CharacterController* owner = Owner();
    MatchTrace::Line(std::string("skill ") + (owner ? MatchTrace::Side(*owner) : "none") + " " +
                     (boss ? boss->DisplayName() : std::string("a boss")) + ": " + what);
}

}  // namespace gatehold
