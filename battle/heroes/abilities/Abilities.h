#pragma once
// The ten hero abilities: two slot buffs (attack speed, critical chance) for the hero's slot and its
// neighbours; four clocks (gold, landmines, thorn traps, a timed attack-speed rise); four that act
// on each shot (a sure nuclear blast after a star-up, obstacles on the path, damage that stacks on
// one target, a three-phase frenzy on one target).
#include <cstdint>
#include <string>
#include <vector>

#include "battle/board/ActorSlot.h"
#include "battle/bullets/PoolLife.h"
#include "battle/heroes/BaseHeroBehaviour.h"
#include "battle/match/EffectTally.h"
#include "framework/util/PrefabCache.h"
#include "framework/util/TemplateRef.h"
#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class MobController;
class TickInterval;
class TrapBullet;

// A share of the buff of the hero's slot and each of its neighbours: Effect × the star
// multiplier, set again whenever the hero's level or grade changes, and taken off exactly the
// slots it was given to when the hero leaves its slot (or is put away).
class SlotBuffBehaviour : public BaseHeroBehaviour {
public:
    explicit SlotBuffBehaviour(SlotBuff kind) : kind_(kind) {}
    // The share it gives each slot now (0 when it gives none).
    float lastValue = 0;

    void OnInstallSlot(ActorSlot* slot) override;
    void OnUninstallSlot(ActorSlot* slot) override;
    void OnHeroLevelUp() override { Refresh(); }
    void OnHeroStarUp() override { Refresh(); }

protected:
    void OnDisable() override { Withdraw(); }

private:
    void Give(float value);
    void Withdraw();
    void Refresh();
    SlotBuff kind_;
    std::vector<platform::Ref<ActorSlot>> buffed_;
};

class ASPDBuff : public SlotBuffBehaviour {
    GATEHOLD_TYPE(ASPDBuff)
public:
    ASPDBuff() : SlotBuffBehaviour(SlotBuff::AttackSpeed) {}
    template <class V>
    void Visit(V& /*v*/) {}
};

class CritChanceBuff : public SlotBuffBehaviour {
    GATEHOLD_TYPE(CritChanceBuff)
public:
    CritChanceBuff() : SlotBuffBehaviour(SlotBuff::CritChance) {}
    template <class V>
    void Visit(V& /*v*/) {}
};

// An ability on the hero's TickInterval: started at set-up on a board, stopped when the model is
// put away.
class ClockBehaviour : public BaseHeroBehaviour {
public:
    TickInterval* Ticker() const { return ticker_.Get(); }

protected:
    void OnCreated() override;
    void OnDisable() override;
    void StartClock(float interval);
    void SetInterval(float interval);
    virtual void OnTick() = 0;

private:
    platform::Ref<TickInterval> ticker_;
    int listener_ = 0;
};

// Gold for the board every EffectR seconds: Effect × the star multiplier, skipped while silenced.
class GoldMiner : public ClockBehaviour {
    GATEHOLD_TYPE(GoldMiner)
public:
    platform::ObjectRef<platform::GameObject> goldText;
    std::string sfx;

    template <class V>
    void Visit(V& v) {
        v("goldText", goldText);
        v("sfx", sfx);
    }

    float starMultiply = 1;
    platform::Vector3 starPosition{};

    void Setup(HeroController& hero) override;
    void OnHeroStarUp() override;

protected:
    void OnCreated() override;
    void OnTick() override;

private:
    platform::Executer executer_;
};

// A trap thrown onto a random point of the board's path (15 % to 95 %) every 1 / attack speed
// seconds, skipped while silenced.
class TrapThrowBehaviour : public ClockBehaviour {
public:
    std::string sfx;

    void Setup(HeroController& hero) override;

protected:
    void OnTick() override;
    // The bullet to throw, from its pool; none when none can be had.
    virtual TrapBullet* TakeBullet() = 0;
    virtual float TrapLifetime() const = 0;
    // Whether another may be thrown now.
    virtual bool MayThrow() { return true; }
    virtual EffectKind Kind() const = 0;
    virtual void Thrown(TrapBullet* /*bullet*/) {}
};

// Landmines, at most `maxLiveMines` of this hero's waiting on the path or in the air at once.
class LandminePlaceMine : public TrapThrowBehaviour {
    GATEHOLD_TYPE(LandminePlaceMine)
public:
    TemplateRef landmineBullet;
    int32_t maxLiveMines = 8;

    template <class V>
    void Visit(V& v) {
        v("landmineBullet", landmineBullet.path);
        v("sfx", sfx);
        platform::VisitInRange(v, "maxLiveMines", maxLiveMines, 0, 1000);
    }

    // This hero's mines on the path and in the air.
    int32_t LiveMines();

protected:
    TrapBullet* TakeBullet() override;
    float TrapLifetime() const override { return -1; }
    bool MayThrow() override { return LiveMines() < maxLiveMines; }
    EffectKind Kind() const override { return EffectKind::LandminePlaceMine; }
    void Thrown(TrapBullet* bullet) override;

private:
    PrefabCache bullet_;
    std::vector<LifeRef<TrapBullet>> inFlight_;
};

// Thorn traps that live Effect seconds.
class ThornThrowTrap : public TrapThrowBehaviour {
    GATEHOLD_TYPE(ThornThrowTrap)
public:
    TemplateRef trapBullet;

    template <class V>
    void Visit(V& v) {
        v("trapBullet", trapBullet.path);
        v("sfx", sfx);
    }

protected:
    TrapBullet* TakeBullet() override;
    float TrapLifetime() const override { return Effect(); }
    EffectKind Kind() const override { return EffectKind::ThornThrowTrap; }

private:
    PrefabCache bullet_;
};

// Every `transformDuration` seconds, the hero's attack speed + `speedAdd` for min(Effect,
// transformDuration − 0.5) seconds; it runs while silenced too. What it adds it takes off, once.
class TransformSpeed : public ClockBehaviour {
    GATEHOLD_TYPE(TransformSpeed)
public:
    int32_t speedAdd = 1;
    int32_t transformDuration = 7;

    template <class V>
    void Visit(V& v) {
        platform::VisitInRange(v, "speedAdd", speedAdd, 0, 100);
        platform::VisitInRange(v, "transformDuration", transformDuration, 1, 3600);
    }

    // What it has added to the hero's attack-speed buff and not yet taken off.
    float Applied() const { return applied_; }

    void Setup(HeroController& hero) override;

protected:
    void OnCreated() override;
    void OnDisable() override;
    void OnTick() override;

private:
    void TakeOff();
    platform::Executer executer_;
    platform::DelayHandle end_;
    float applied_ = 0;
};

// After a star-up, the hero's next shot arms it: its next hit with a nuclear effect blasts without
// the chance roll.
class NuclearStarUp : public BaseHeroBehaviour {
    GATEHOLD_TYPE(NuclearStarUp)
public:
    template <class V>
    void Visit(V& /*v*/) {}

    bool HeroStarUp = false;

    void Setup(HeroController& /*hero*/) override { HeroStarUp = false; }
    void OnHeroStarUp() override { HeroStarUp = true; }
    void OnHeroFire(Bullet* bullet) override;
};

// On a shot, with a chance of EffectR: an obstacle thrown onto the path, turned along it, holding
// mobs for Effect seconds (trap lifetime 20 s).
class ObstacleInstall : public BaseHeroBehaviour {
    GATEHOLD_TYPE(ObstacleInstall)
public:
    static constexpr float kLifetime = 20;
    TemplateRef bulletTemplate;
    std::string installSfx;

    template <class V>
    void Visit(V& v) {
        v("bulletTemplate", bulletTemplate.path);
        v("installSfx", installSfx);
    }

    void OnHeroFire(Bullet* bullet) override;

private:
    PrefabCache bullet_;
};

// Each further shot at the same target hits for Effect × the star multiplier more than the one
// before; a new target starts again from that shot's damage.
class StackDamage : public BaseHeroBehaviour {
    GATEHOLD_TYPE(StackDamage)
public:
    template <class V>
    void Visit(V& /*v*/) {}

    LifeRef<MobController> lastTarget;
    int32_t damageAdd = 0;

    void Setup(HeroController& /*hero*/) override {
        lastTarget.Reset();
        damageAdd = 0;
    }
    void OnHeroFire(Bullet* bullet) override;
};

// A frenzy on one target: after `firstPhaseDuration` the attack-speed multiplier rises by 1 (the
// ability's own share, apart from the slot's), after `secondPhaseDuration` more every shot is
// critical; `resetTimeout` seconds without a shot at the target, or the target's going, ends it.
class TransformAttack : public BaseHeroBehaviour {
    GATEHOLD_TYPE(TransformAttack)
public:
    float resetTimeout = 2;
    float firstPhaseDuration = 2;
    float secondPhaseDuration = 2;

    template <class V>
    void Visit(V& v) {
        platform::VisitInRange(v, "resetTimeout", resetTimeout, 0.1f, 3600);
        platform::VisitInRange(v, "firstPhaseDuration", firstPhaseDuration, 0, 3600);
        platform::VisitInRange(v, "secondPhaseDuration", secondPhaseDuration, 0, 3600);
    }

    LifeRef<MobController> Target;
    float ASPDMultiplyBuff = 0;
    float lastAttackTime = 0;

    void Setup(HeroController& hero) override;
    void OnHeroFire(Bullet* bullet) override;
    void OnTargetDisappear();

protected:
    void OnCreated() override;
    void OnDisable() override;

private:
    void SecondPhase();
    void ThirdPhase();
    void Reset();
    void ScheduleReset();
    void SetPhaseBuff(float value);
    void StopListening();
    platform::Executer executer_;
    platform::DelayHandle reset_;
    platform::Ref<MobController> listened_;
    int listenId_ = 0;
};

}  // namespace gatehold
