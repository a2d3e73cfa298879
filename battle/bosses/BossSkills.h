#pragma once
// The four boss skills: the dragon shields and heals itself by turns, the egg boss lays small
// mobs, the silencer silences the board's heroes, the snake dashes and cannot be slowed. And the
// Silence a silencer puts on a hero.
#include <cstdint>
#include <vector>

#include "battle/bosses/BossBehaviour.h"
#include "framework/util/PrefabCache.h"
#include "framework/util/TemplateRef.h"
#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/ParticleSystem.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/effects/VFXPlayback.h"

namespace gatehold {

class HeroController;

class DragonController : public BossBehaviour {
    GATEHOLD_TYPE(DragonController)
public:
    float shieldFactor = 0.1f;
    float healRecoverFactor = 0.05f;
    platform::ObjectRef<VFXPlayback> shieldFx;
    platform::ObjectRef<VFXPlayback> healFx;
    // 0: the next strike shields, 1: it heals.
    int32_t skillId = 0;

    template <class V>
    void Visit(V& v) {
        BossBehaviour::Visit(v);
        platform::VisitInRange(v, "shieldFactor", shieldFactor, 0, 100);
        platform::VisitInRange(v, "healRecoverFactor", healRecoverFactor, 0, 1);
        v("shieldFx", shieldFx);
        v("healFx", healFx);
    }

    // Seconds (real time) the dragon stands after its strike.
    static constexpr float kStandAfterStrike = 0.7f;

    bool DoSkill() override;
    void Active() override {}
    void Deactive() override {}
    // Shield or heal by a share of the health missing now.
    void OnAttackAnim() override;

protected:
    // The first strike of every life is the shield.
    void OnEnable() override;

private:
    bool attacking_ = false;
};

// One egg of an egg boss: the small mob's template, its speed as a share of the boss's and its
// health as a share of the boss's current health.
struct EggConfig {
    TemplateRef mobTemplate;
    float speedMultiply = 1;
    float healScale = 0.1f;

    template <class V>
    void Visit(V& v) {
        v("template", mobTemplate.path);
        platform::VisitInRange(v, "speedMultiply", speedMultiply, 0, 100);
        platform::VisitInRange(v, "healScale", healScale, 0, 1000);
    }
};

class EggController : public BossBehaviour {
    GATEHOLD_TYPE(EggController)
public:
    std::vector<EggConfig> eggs;
    TemplateRef spawnFXTemplate;

    template <class V>
    void Visit(V& v) {
        BossBehaviour::Visit(v);
        v("eggs", eggs);
        v("spawnFXTemplate", spawnFXTemplate.path);
    }

    bool SpawningMob = false;
    // The eggs of the running skill still to lay, in order.
    std::vector<EggConfig> EggsToSpawn;

    // Stands and lays its eggs, one a hit frame; with no eggs configured it lays nothing and the
    // clock goes on.
    bool DoSkill() override;
    void Active() override { SpawningMob = false; }
    void Deactive() override {}
    void OnAttackAnim() override;

protected:
    bool ClockRuns() const override { return !SpawningMob; }

private:
    PrefabCache spawnFx_;
};

class SilencerController : public BossBehaviour {
    GATEHOLD_TYPE(SilencerController)
public:
    TemplateRef bulletMissle;
    TemplateRef bulletExplosion;

    template <class V>
    void Visit(V& v) {
        BossBehaviour::Visit(v);
        v("bulletMissle", bulletMissle.path);
        v("bulletExplosion", bulletExplosion.path);
    }

    // Seconds the missile falls onto a silenced hero, and how high above it it starts.
    static constexpr float kMissileSeconds = 0.5f;
    static constexpr float kMissileHeight = 7;

    std::vector<platform::Ref<HeroController>> silencedHeros;

    bool DoSkill() override;
    void Active() override;
    void Deactive() override;
    // Silences one hero of the board not yet silenced, and a second while the board has more.
    void OnAttackAnim() override;
    // A silenced hero merged away is freed; the one that went up keeps its own state.
    void OnMergeHero(CharacterController* owner, HeroController* hero1, HeroController* hero2);
    // The heroes silenced now that are still on the board.
    size_t SilencedCount() const;

protected:
    void OnEnable() override;
    // Every hero it silenced shoots again.
    void OnDisable() override;

private:
    // The board's heroes it has not silenced.
    std::vector<HeroController*> Unsilenced() const;
    void SilenceOne();
    void Free(HeroController* hero);

    bool attacking_ = false;
    platform::Ref<CharacterController> subscribed_;
    int mergeListener_ = 0;
    PrefabCache missile_;
    PrefabCache blast_;
};

class SnakeController : public BossBehaviour {
    GATEHOLD_TYPE(SnakeController)
public:
    float dashSpeed = 3;
    float dashDuration = 0.5f;
    platform::ObjectRef<platform::ParticleSystem> vfx_dash;

    template <class V>
    void Visit(V& v) {
        BossBehaviour::Visit(v);
        platform::VisitInRange(v, "dashSpeed", dashSpeed, 0, 1000);
        platform::VisitInRange(v, "dashDuration", dashDuration, 0, 3600);
        v("vfx_dash", vfx_dash);
    }

    // Runs at dashSpeed for dashDuration seconds of game time, then at the speed its state gives;
    // a hold on it stops it all the same.
    bool DoSkill() override;
    // Slows do not take on it.
    void Active() override;
    void Deactive() override {}
    void OnAttackAnim() override {}

protected:
    void OnEnable() override;
};

// Put on a hero by a silencer: the hero starts no attack while it is there.
class Silence : public platform::Component {
    GATEHOLD_TYPE(Silence)
public:
    HeroController* Hero() const;
    // The hero shoots again at once, and the component goes.
    void Lift();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    mutable bool heroLooked_ = false;
    mutable platform::Ref<HeroController> hero_;
};

}  // namespace gatehold
