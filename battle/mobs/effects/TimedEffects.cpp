#include "battle/mobs/effects/TimedEffects.h"

#include "battle/match/EffectTally.h"
#include "battle/mobs/MobController.h"

namespace gatehold {

void Poison::OnTick() {
    MobController* mob = Target.Get();
    if (!mob || Damage <= 0) return;
    // Taken first: a killing tick puts this effect away with its mob.
    const DamageCredit credit = Hero;
    const int64_t dealt = DealDamage(*mob, credit, Damage);
    EffectLog::Fired(credit.Board(), EffectKind::Poison, credit.heroId, mob, dealt);
}

void TintEffect::SetTarget(MobController* mob) {
    BaseEffect::SetTarget(mob);
    if (mob) mob->SetTintColor(colorEffect);
}

void TintEffect::RemoveFromTarget() {
    if (MobController* mob = Target.Get()) mob->SetTintColor(platform::Color::White());
    BaseEffect::RemoveFromTarget();
}

void Frost::OnEnable() {
    BaseEffect::OnEnable();
    slow_ = 0;
}

void Frost::ApplySlow(float fraction) {
    slow_ = std::max(slow_, fraction);
    if (MobController* mob = Target.Get()) mob->SetSlow(this, slow_);
}

void Frost::RemoveFromTarget() {
    // Its own slow only: whatever else holds the mob back still does.
    if (MobController* mob = Target.Get()) mob->ClearSlow(this);
    TintEffect::RemoveFromTarget();
}

}  // namespace gatehold
