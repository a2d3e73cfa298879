#pragma once
// The live half of a mob: health, shield, armour and the follower that walks it along its
// board's path. Mobs come from pools, so every set-up starts the per-match state over.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "battle/hud/HUDHeal.h"
#include "battle/mobs/MobData.h"
#include "platform/Event.h"
#include "platform/JsonVisit.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ObjectRef.h"
#include "platform/physics/Collider.h"
#include "presentation/world/SplineFollower.h"

namespace gatehold {

class BaseEffect;
class Bullet;
class CharacterController;
class HeroController;

class MobController : public platform::Component {
    GATEHOLD_TYPE(MobController)
    // See LifeSerial(). First of the members, beside the base's pointer to the object: a trap
    // telling a mob it found from the ones it has hurt reads the one line of the mob it needs
    // for the object's activity anyway.
    uint64_t lifeSerial_ = NextLifeSerial();

public:
    using MobEvent = platform::Event<MobController*>;

    // What bullets aim at and damage numbers start from; the object itself when none.
    platform::ObjectRef<platform::GameObject> center;
    // The mob's health bar on the battle's HUD; none: the mob shows none.
    platform::ObjectRef<HUDHeal> hudHeal;
    platform::ObjectRef<SplineFollower> splineController;

    template <class V>
    void Visit(V& v) {
        v("center", center);
        v("hudHeal", hudHeal);
        v("splineController", splineController);
    }

    // The mob's own clone of the data it was set up with.
    std::unique_ptr<MobData> Data;
    int64_t MaxHeal = 0;
    int64_t Heal = 0;
    int64_t HealShield = 0;
    int32_t Gold = 10;
    float BaseSpeed = 10;
    bool IsDead = false;
    int32_t Armor = 0;
    bool Teleported = false;
    bool DebuffShield = false;
    int32_t TrapCount = 0;
    // Game time from which the mob may be counted as spawned again (respawn guard).
    float RespawnTime = 0;
    platform::Ref<HeroController> LastHitHero;
    // The board credited with the killing hit, and its hero's definition: kept even when that
    // hero is gone by the time damage it caused lands (a poison tick, a trap).
    platform::Ref<CharacterController> LastHitBoard;
    int32_t LastHitHeroId = 0;
    // The timed effects on the mob, at most one of each class.
    std::vector<platform::Ref<BaseEffect>> Effects;
    // The mob's number among its board's spawns in this match (the trace names mobs by it).
    int32_t SpawnNumber = 0;
    MobEvent onEndPath;
    MobEvent onDead;
    MobEvent onDisappear;

    // Sets the mob up from a data object; false (logged, nothing kept) when the data gives no
    // health, as such a mob could never be killed.
    virtual bool SetData(const MobData& mobData);
    // Puts the mob at the path's start and starts it walking.
    void SetPath(SplinePath* spline);
    // In play: the board calls it last in a mob's set-up (a boss starts its skills here).
    virtual void Active() {}
    // Out of play: events forgotten, follower stopped, object deactivated (back to its pool).
    virtual void Deactive();
    // Damage from a hero (or none); see the damage order in the definition of the board.
    void SetDamageImpact(HeroController* actor, int32_t damage, bool critical, bool armorIgnored);
    // The same with the credit named apart from the hero: `board` is paid for a kill even when
    // `actor` is none (gone since it caused the damage); `heroId` names it.
    void SetDamageImpact(HeroController* actor, CharacterController* board, int32_t heroId, int32_t damage, bool critical,
                         bool armorIgnored);
    int64_t CalculateFinalDamage(int32_t damage) const;
    // A bullet's hit: its damage and critical flag, through armour, from `hero` (the shot's hero
    // as it is at the hit; none when it is gone, and then a kill is nobody's).
    void OnBulletHit(const Bullet& bullet, HeroController* hero);
    // One more at each set-up.
    uint32_t PoolLife() const { return poolLife_; }
    // The mob in its present life, as no other mob in any life has it: a new number of the
    // process's count at each set-up (and when the mob is made), so it names what a mob and its
    // pool life name together, and goes on naming nobody once the mob is destroyed.
    uint64_t LifeSerial() const { return lifeSerial_; }
    void AddHeal(int64_t amount);
    void SetHealShield(int64_t amount);
    void OnTrap();
    void OffTrap();

    // The first attached effect of exactly class T, or none.
    template <class T>
    T* GetEffect() const {
        for (const auto& e : Effects)
            if (BaseEffect* effect = e.Get(); effect && typeid(*effect) == typeid(T)) return static_cast<T*>(effect);
        return nullptr;
    }
    void AddEffect(BaseEffect* effect);
    void RemoveEffect(BaseEffect* effect);

    // The mob's speed follows from its state alone: held by a trap, 0; otherwise its base speed,
    // or its dash speed while it dashes, slowed by the strongest slow on it. Each slow belongs to
    // its source, which takes away only its own. `fraction` is held to 0..1.
    void SetSlow(const void* source, float fraction);
    void ClearSlow(const void* source);
    float StrongestSlow() const;
    // A dash in place of the base speed until EndDash (or the mob's next set-up); a hold still
    // stops it. Speeds below 0 or NaN read as 0.
    void StartDash(float speed);
    void EndDash();
    bool Dashing() const { return dashing_; }
    // The speed the state gives, and the follower set to it.
    float SpeedFromState() const;
    void UpdateSpeed();
    platform::Collider* Collider() const { return collider_.Get(); }
    // The reference behind Collider(): taken once when the mob is made and never changed after,
    // so a holder of the mob may keep the collider it names.
    const platform::Ref<platform::Collider>& ColliderRef() const { return collider_; }

    // The name the trace gives the mob.
    virtual std::string DisplayName() const { return "a mob"; }
    virtual platform::GameObject& GetCenter() const { return center ? *center.Get() : gameObject(); }
    // The look of a poisoned or frozen mob; nothing for a mob with nothing to tint.
    virtual void SetTintColor(const platform::Color& /*color*/) {}
    float Speed() const;
    void SetSpeed(float speed);
    // The fraction of its path the mob has covered.
    float MovePosition() const;
    SplineFollower* Follower() const { return splineController.Get(); }

protected:
    void OnCreated() override;
    void OnDisable() override;
    virtual void OnDead() {}
    // Health or shield changed (a hit, a heal, a shield).
    virtual void OnHealthChanged() {}

private:
    void OnEndReached();
    // Hides every attached effect and forgets them.
    void DropEffects();

    // The bar shows the health and shield now.
    void ShowHeal();
    void ShowShield();

    static uint64_t NextLifeSerial() { return ++lifeSerials_; }
    static inline uint64_t lifeSerials_ = 0;

    int endListener_ = 0;
    uint32_t poolLife_ = 0;
    std::vector<std::pair<const void*, float>> slows_;
    bool dashing_ = false;
    float dashSpeed_ = 0;
    platform::Ref<platform::Collider> collider_;
};

}  // namespace gatehold
