/*
 * Takes a pooled effect from OnEnable through SetTarget and SetDuration to OnDisable. It ends
 * through RemoveFromTarget when its time is up, or when its mob hides it in DropEffects; both ways
 * reach OnDisable, which wipes what the hit had set.
 */
#include "battle/mobs/effects/BaseEffect.h"

#include "battle/mobs/MobController.h"
#include "framework/time/TickInterval.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

void BaseEffect::OnCreated() {
    tick_ = platform::Ref<TickInterval>(gameObject().GetComponent<TickInterval>());
    executer_.Bind(&gameObject());
}

void BaseEffect::OnEnable() {
    if (TickInterval* tick = tick_.Get()) {
        tick->SetEnabled(true);
        // The ticker keeps its listeners between uses, so the old one goes first; two would run
        // OnTick twice an interval.
        tick->onTick.Remove(tickListener_);
        tickListener_ = tick->onTick.Add([this] { OnTick(); });
    }
}

void BaseEffect::OnDisable() {
    Damage = 0;
    if (TickInterval* tick = tick_.Get()) tick->SetEnabled(false);
    // An end still pending could otherwise cut short the effect's next use.
    executer_.Cancel(end_);
    end_ = {};
    Target.Reset();
    Hero = {};
}

void BaseEffect::SetTarget(MobController* mob) {
    Target.Set(mob);
    if (!mob) return;
    mob->AddEffect(this);
    gameObject().SetParent(&mob->gameObject(), false);
    transform().SetPosition(mob->GetCenter().transform.Position() + positionOffset);
    transform().SetLocalScale({1, 1, 1});
    transform().SetLocalRotation(platform::Quaternion::Identity());
}

void BaseEffect::RemoveFromTarget() {
    // Must come before hiding, since OnDisable resets Target and the mob could no longer be found.
    if (MobController* mob = Target.Get()) mob->RemoveEffect(this);
    gameObject().SetActive(false);
}

void BaseEffect::SetDuration(float seconds) {
    executer_.Cancel(end_);
    end_ = executer_.Delay(seconds, [this] { RemoveFromTarget(); });
}

bool BaseEffect::EndPending() const { return platform::DelayedCalls::IsPending(end_); }

void BaseEffect::RestartTick() {
    if (TickInterval* tick = tick_.Get()) tick->Restart();
}

}  // namespace gatehold
