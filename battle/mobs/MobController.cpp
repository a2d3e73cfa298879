/*
 * Runs a pooled mob's life: SetData starts it over, SetPath sends it walking, and it ends by a
 * killing hit in SetDamageImpact or at the path's end, where OnEndReached tells the listeners.
 * Damage goes through armour first, then the shield, and what is left comes off health. Slows,
 * holds and dashes change stored state, and UpdateSpeed then derives the follower's speed from
 * that state.
 */
#include "battle/mobs/MobController.h"

#include <algorithm>
#include <cmath>

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/bullets/Bullet.h"
#include "battle/heroes/HeroController.h"
#include "battle/hub/GameBroker.h"
#include "battle/mobs/effects/BaseEffect.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

void MobController::OnCreated() {
    if (!splineController) splineController = gameObject().GetComponent<SplineFollower>();
    collider_ = platform::Ref<platform::Collider>(gameObject().GetComponent<platform::Collider>());
}

bool MobController::SetData(const MobData& mobData) {
    const int64_t heal = mobData.GetHeal();
    // Checked before any field changes. SetDamageImpact ignores a mob at 0 health, so such a mob
    // would never raise onDead.
    if (heal <= 0) {
        platform::Log::Error("Mob " + gameObject().Name() + " refused: its data gives " + std::to_string(heal) +
                             " health, so it could never be killed");
        return false;
    }
    Data = mobData.Clone();
    ++poolLife_;
    // Traps remember hurt mobs by this number, so a new one lets a trap hurt the reused object
    // again.
    lifeSerial_ = NextLifeSerial();
    IsDead = false;
    BaseSpeed = Data->GetSpeed();
    // Hiding a Frost does not call its ClearSlow, so the slows are emptied here; one left behind
    // would hold the mob back in its next life.
    slows_.clear();
    dashing_ = false;
    DropEffects();
    // Written directly because TrapCount still has its old value here; UpdateSpeed would give 0
    // for a mob that was last held by a trap.
    SetSpeed(BaseSpeed);
    MaxHeal = Heal = heal;
    Armor = Data->GetArmor();
    TrapCount = 0;
    Gold = Data->gold;
    // A pooled mob keeps nothing of its last life: a shield or a hit left over from a boss round
    // would carry into the next match.
    HealShield = 0;
    Teleported = false;
    DebuffShield = false;
    LastHitHero.Reset();
    LastHitBoard.Reset();
    LastHitHeroId = 0;
    if (HUDHeal* bar = hudHeal.Get()) {
        bar->SetIsMC(mobData.isMc);
        bar->SetShow(false);
        bar->SetShieldPercent(0);
        bar->SetHeal(Heal, 1);
    }
    return true;
}

void MobController::ShowHeal() {
    if (HUDHeal* bar = hudHeal.Get()) bar->SetHeal(Heal, HUDHeal::Share(Heal, MaxHeal));
}

void MobController::ShowShield() {
    if (HUDHeal* bar = hudHeal.Get())
        bar->SetShieldPercent(HealShield > 0 ? HUDHeal::Share(platform::math::AddSaturated(Heal, HealShield), MaxHeal) : 0.0f);
}

void MobController::SetPath(SplinePath* spline) {
    SplineFollower* follower = Follower();
    if (!follower || !spline) return;
    transform().SetPosition(spline->WorldPoint(0));
    follower->SetEnabled(true);
    follower->SetSpline(spline);
    follower->Play();
    // Registered at most once however often the mob is sent along a path.
    if (endListener_) follower->onEndReached.Remove(endListener_);
    endListener_ = follower->onEndReached.Add([this] { OnEndReached(); });
}

// IsDead stays false and no killer is credited, which tells this mob from a killed one. This
// method itself does not deactivate it.
void MobController::OnEndReached() {
    onDisappear.Invoke(this);
    onEndPath.Invoke(this);
}

// Listeners are forgotten so that none of this life hears of the next. Deactivating comes last and
// brings OnDisable, which finds the effect list already empty.
void MobController::Deactive() {
    DropEffects();
    LastHitHero.Reset();
    LastHitBoard.Reset();
    onEndPath.Clear();
    onDead.Clear();
    onDisappear.Clear();
    if (SplineFollower* follower = Follower()) follower->Pause();
    gameObject().SetActive(false);
}

void MobController::OnDisable() {
    Teleported = false;
    DebuffShield = false;
    DropEffects();
}

void MobController::DropEffects() {
    // Swapped out first: a hidden effect leaving the list must not change the list being walked.
    std::vector<platform::Ref<BaseEffect>> leaving;
    leaving.swap(Effects);
    for (auto& e : leaving)
        if (BaseEffect* effect = e.Get()) effect->gameObject().SetActive(false);
}

// Adds without looking for the effect or its class in the list; keeping one of each class is up to
// the caller.
void MobController::AddEffect(BaseEffect* effect) {
    if (effect) Effects.emplace_back(effect);
}

void MobController::RemoveEffect(BaseEffect* effect) {
    std::erase_if(Effects, [effect](const platform::Ref<BaseEffect>& e) { return !e || e.Get() == effect; });
}

// A source has one entry, and a new fraction replaces its old one even when weaker. The source is
// compared by address and never read.
void MobController::SetSlow(const void* source, float fraction) {
    fraction = std::isnan(fraction) ? 0.0f : platform::math::Clamp01(fraction);
    auto it = std::find_if(slows_.begin(), slows_.end(), [source](const auto& s) { return s.first == source; });
    if (it == slows_.end())
        slows_.emplace_back(source, fraction);
    else
        it->second = fraction;
    UpdateSpeed();
}

void MobController::ClearSlow(const void* source) {
    std::erase_if(slows_, [source](const auto& s) { return s.first == source; });
    UpdateSpeed();
}

float MobController::StrongestSlow() const {
    float strongest = 0;
    for (const auto& [source, fraction] : slows_) strongest = std::max(strongest, fraction);
    return strongest;
}

float MobController::SpeedFromState() const {
    if (TrapCount > 0) return 0.0f;
    // Slows do not add up: at base speed 10, slows of 0.3 and 0.5 give 10 × (1 − 0.5) = 5.
    return (dashing_ ? dashSpeed_ : BaseSpeed) * (1.0f - StrongestSlow());
}

void MobController::StartDash(float speed) {
    dashing_ = true;
    dashSpeed_ = speed > 0 ? speed : 0.0f;
    UpdateSpeed();
}

void MobController::EndDash() {
    if (!dashing_) return;
    dashing_ = false;
    UpdateSpeed();
}

void MobController::UpdateSpeed() { SetSpeed(SpeedFromState()); }

int64_t MobController::CalculateFinalDamage(int32_t damage) const {
    const GameConfig* config = GameConfig::Ins();
    const float delta = config ? config->armorDelta : 0.01f;
    const float armor = static_cast<float>(Armor);
    // With delta 0.01, armour 10 gives 1 − 0.1 / 1.1, about 0.909, so 100 damage becomes 91.
    // Armour −10 gives about 1.091 and 109 damage. The absolute value keeps the divisor from
    // reaching 0 when armour is negative.
    const float factor = 1.0f - delta * armor / (delta * std::fabs(armor) + 1.0f);
    return platform::math::RoundToInt(factor * static_cast<float>(damage));
}

void MobController::OnBulletHit(const Bullet& bullet, HeroController* hero) {
    SetDamageImpact(hero, bullet.Damage, bullet.Critical, false);
}

void MobController::SetDamageImpact(HeroController* actor, int32_t damage, bool critical, bool armorIgnored) {
    SetDamageImpact(actor, actor ? actor->Owner.Get() : nullptr, actor ? actor->DetailId() : 0, damage, critical, armorIgnored);
}

void MobController::SetDamageImpact(HeroController* actor, CharacterController* board, int32_t heroId, int32_t damage,
                                    bool critical, bool armorIgnored) {
    // A mob already at 0 takes no further hits, so one death is not announced or credited twice.
    if (Heal == 0) return;
    int64_t d = armorIgnored ? damage : CalculateFinalDamage(damage);
    if (HUDHeal* bar = hudHeal.Get()) bar->SetShow(true);
    if (HealShield >= 1) {
        // Kept because the shield is lowered before the rest of the hit is worked out: 100 damage
        // on a shield of 30 blocks 30, leaves the shield at 0 and passes 70 on.
        const int64_t oldShield = HealShield;
        const int64_t blocked = std::min(d, HealShield);
        HealShield = std::max<int64_t>(0, HealShield - d);
        d = std::max<int64_t>(0, d - oldShield);
        ShowShield();
        if (GameBroker::onMobBlockDamaged)
            GameBroker::onMobBlockDamaged(GetCenter().transform.Position(), static_cast<int32_t>(blocked));
        OnHealthChanged();
    } else {
        ShowShield();
    }
    // A hit the shield took whole ends here, with health untouched.
    if (d < 1) return;
    const int64_t old = Heal;
    Heal = std::max<int64_t>(0, old - d);
    ShowHeal();
    if (GameBroker::onMobDamaged) {
        // The instant kill shows what it took, not its marker value.
        const int64_t shown = d == 2147483647 ? old : d;
        GameBroker::onMobDamaged(GetCenter().transform.Position(),
                                 static_cast<int32_t>(std::min<int64_t>(shown, 2147483647)), critical);
    }
    // A hit that breaks through a shield calls this twice, once for the shield and once for
    // health. Health is read again afterwards, before death is decided.
    OnHealthChanged();
    if (Heal > 0) return;
    // The credit is set before OnDead and onDead so that they can read it; Deactive wipes it, so
    // it must run after the events.
    LastHitHero = platform::Ref<HeroController>(actor);
    LastHitBoard = platform::Ref<CharacterController>(board);
    LastHitHeroId = heroId;
    IsDead = true;
    OnDead();
    onDead.Invoke(this);
    onDisappear.Invoke(this);
    Deactive();
}

void MobController::AddHeal(int64_t amount) {
    Heal = std::min(MaxHeal, platform::math::AddSaturated(Heal, amount));
    ShowHeal();
    OnHealthChanged();
}

// Adds to the shield that is left: 30 with 50 more makes 80. MaxHeal does not cap it.
void MobController::SetHealShield(int64_t amount) {
    HealShield = platform::math::AddSaturated(HealShield, amount);
    ShowShield();
    OnHealthChanged();
}

// Counted, not flagged: a mob held by two traps stays held when one lets go.
void MobController::OnTrap() {
    ++TrapCount;
    UpdateSpeed();
}

// Stops at 0 because a release may come after SetData has cleared the count; at −1 the next OnTrap
// would only reach 0 and hold nothing.
void MobController::OffTrap() {
    TrapCount = std::max(0, TrapCount - 1);
    UpdateSpeed();
}

float MobController::Speed() const { return Follower() ? Follower()->speed : 0; }

// Leaves the state alone, so the next UpdateSpeed overwrites a speed set here.
void MobController::SetSpeed(float speed) {
    if (SplineFollower* follower = Follower()) follower->speed = speed;
}

float MobController::MovePosition() const { return Follower() ? Follower()->Position() : 0; }

}  // namespace gatehold
