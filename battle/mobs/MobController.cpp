#include "battle/mobs/MobController.h"

#include <cmath>

#include "battle/GameConfig.h"
#include "battle/bullets/Bullet.h"
#include "battle/heroes/HeroController.h"
#include "battle/hub/GameBroker.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

void MobController::OnCreated() {
    if (!splineController) splineController = gameObject().GetComponent<SplineFollower>();
}

bool MobController::SetData(const MobData& mobData) {
    const int64_t heal = mobData.GetHeal();
    if (heal <= 0) {
        platform::Log::Error("Mob " + gameObject().Name() + " refused: its data gives " + std::to_string(heal) +
                             " health, so it could never be killed");
        return false;
    }
    Data = mobData.Clone();
    ++poolLife_;
    IsDead = false;
    BaseSpeed = Data->GetSpeed();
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
    return true;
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

void MobController::OnEndReached() {
    onDisappear.Invoke(this);
    onEndPath.Invoke(this);
}

void MobController::Deactive() {
    LastHitHero.Reset();
    onEndPath.Clear();
    onDead.Clear();
    onDisappear.Clear();
    if (SplineFollower* follower = Follower()) follower->Pause();
    gameObject().SetActive(false);
}

void MobController::OnDisable() {
    Teleported = false;
    DebuffShield = false;
}

int64_t MobController::CalculateFinalDamage(int32_t damage) const {
    const GameConfig* config = GameConfig::Ins();
    const float delta = config ? config->armorDelta : 0.01f;
    const float armor = static_cast<float>(Armor);
    const float factor = 1.0f - delta * armor / (delta * std::fabs(armor) + 1.0f);
    return platform::math::RoundToInt(factor * static_cast<float>(damage));
}

void MobController::OnBulletHit(const Bullet& bullet, HeroController* hero) {
    SetDamageImpact(hero, bullet.Damage, bullet.Critical, false);
}

void MobController::SetDamageImpact(HeroController* actor, int32_t damage, bool critical, bool armorIgnored) {
    if (Heal == 0) return;
    int64_t d = armorIgnored ? damage : CalculateFinalDamage(damage);
    if (HealShield >= 1) {
        const int64_t oldShield = HealShield;
        const int64_t blocked = std::min(d, HealShield);
        HealShield = std::max<int64_t>(0, HealShield - d);
        d = std::max<int64_t>(0, d - oldShield);
        if (GameBroker::onMobBlockDamaged)
            GameBroker::onMobBlockDamaged(GetCenter().transform.Position(), static_cast<int32_t>(blocked));
    }
    if (d < 1) return;
    const int64_t old = Heal;
    Heal = std::max<int64_t>(0, old - d);
    if (GameBroker::onMobDamaged) {
        // The instant kill shows what it took, not its marker value.
        const int64_t shown = d == 2147483647 ? old : d;
        GameBroker::onMobDamaged(GetCenter().transform.Position(),
                                 static_cast<int32_t>(std::min<int64_t>(shown, 2147483647)), critical);
    }
    if (Heal > 0) return;
    LastHitHero = platform::Ref<HeroController>(actor);
    IsDead = true;
    OnDead();
    onDead.Invoke(this);
    onDisappear.Invoke(this);
    Deactive();
}

void MobController::AddHeal(int64_t amount) { Heal = std::min(MaxHeal, platform::math::AddSaturated(Heal, amount)); }

void MobController::SetHealShield(int64_t amount) { HealShield = platform::math::AddSaturated(HealShield, amount); }

void MobController::OnTrap() {
    SetSpeed(0);
    ++TrapCount;
}

void MobController::OffTrap() {
    TrapCount = std::max(0, TrapCount - 1);
    if (TrapCount == 0) SetSpeed(BaseSpeed);
}

float MobController::Speed() const { return Follower() ? Follower()->speed : 0; }

void MobController::SetSpeed(float speed) {
    if (SplineFollower* follower = Follower()) follower->speed = speed;
}

float MobController::MovePosition() const { return Follower() ? Follower()->Position() : 0; }

}  // namespace gatehold
