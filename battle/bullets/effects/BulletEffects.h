#pragma once
// The nine bullet effects. Each rides on a hero's bullet template and acts at the bullet's
// moments: poison, frost, infection and armour crack leave a timed effect on the mob they hit;
// splash and the nuclear blast hurt the mobs around it; the chain hurts the board's next mobs as
// the shot is fired; instant death and teleport act on the one mob by chance. Damage they deal
// is the mob's damage intake (not critical, armour applied unless said) credited to the hero.
#include <cstdint>
#include <vector>

#include "battle/bullets/BaseBulletEffect.h"
#include "battle/bullets/PoolLife.h"
#include "framework/util/PrefabCache.h"
#include "framework/util/TemplateRef.h"
#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class BeamFx;

// A poison on the mob: the strongest damage seen wins, the last hit sets the duration (R, in whole
// seconds) and the hero credited with the ticks.
class BulletPoison : public BaseBulletEffect {
    GATEHOLD_TYPE(BulletPoison)
public:
    TemplateRef poisonTemplate;
    platform::ObjectRef<platform::GameObject> particleTrail;

    template <class V>
    void Visit(V& v) {
        v("poisonTemplate", poisonTemplate.path);
        v("particleTrail", particleTrail);
    }

    void OnHitTarget(MobController* mob) override;
    void OnBulletActive(MobController* target) override;
    void OnBulletDeactive() override {}

private:
    PrefabCache poison_;
};

// A frost holding the mob back by E (0 to 0.8) for R seconds; a mob with a debuff shield is not
// slowed.
class BulletSlow : public BaseBulletEffect {
    GATEHOLD_TYPE(BulletSlow)
public:
    static constexpr float kMaxSlow = 0.8f;
    TemplateRef frostTemplate;

    template <class V>
    void Visit(V& v) {
        v("frostTemplate", frostTemplate.path);
    }

    void OnHitTarget(MobController* mob) override;
    void OnBulletActive(MobController* /*target*/) override {}
    void OnBulletDeactive() override {}

private:
    PrefabCache frost_;
};

// An effect on the mobs within `radius` of its target, on the layers of `layer`.
class AreaBulletEffect : public BaseBulletEffect {
public:
    float radius = 1;
    int32_t layer = -1;

    template <class V>
    void Visit(V& v) {
        platform::VisitInRange(v, "radius", radius, 0, 100);
        v("layer", layer);
    }

    void OnBulletActive(MobController* /*target*/) override {}
    void OnBulletDeactive() override {}
};

// E × M to every mob within `radius` of the target, the target itself spared.
class BulletSplash : public AreaBulletEffect {
    GATEHOLD_TYPE(BulletSplash)
public:
    template <class V>
    void Visit(V& v) {
        AreaBulletEffect::Visit(v);
    }

    void OnHitTarget(MobController* mob) override;
};

// As the shot is fired: the board's next min(E, percentages) mobs in targeting order, the target
// left out, each take its percentage of the shot's damage, linked by lines from the target.
class BulletDamageChain : public BaseBulletEffect {
    GATEHOLD_TYPE(BulletDamageChain)
public:
    static constexpr float kLinkSeconds = 0.3f;
    std::vector<float> damageChainPercents;
    TemplateRef beamFx;

    template <class V>
    void Visit(V& v) {
        v("damageChainPercents", damageChainPercents);
        v("beamFx", beamFx.path);
    }

    std::vector<platform::Ref<BeamFx>> beamLinks;

    void UpdateEffect() override;
    void OnHitTarget(MobController* /*mob*/) override {}
    void OnBulletActive(MobController* target) override;
    void OnBulletDeactive() override;

private:
    void StopLinks();
    PrefabCache beam_;
};

// Lowers the mob's armour by E once for as long as it is in play.
class BulletArmorCrack : public BaseBulletEffect {
    GATEHOLD_TYPE(BulletArmorCrack)
public:
    TemplateRef armorCrackTemplate;

    template <class V>
    void Visit(V& v) {
        v("armorCrackTemplate", armorCrackTemplate.path);
    }

    void OnHitTarget(MobController* mob) override;
    void OnBulletActive(MobController* /*target*/) override {}
    void OnBulletDeactive() override {}

private:
    PrefabCache crack_;
};

// With a chance of E, kills a mob that is not a boss (the shield absorbs first).
class BulletDeath : public BaseBulletEffect {
    GATEHOLD_TYPE(BulletDeath)
public:
    static constexpr int32_t kDeathDamage = 2147483647;

    template <class V>
    void Visit(V& /*v*/) {}

    void OnHitTarget(MobController* mob) override;
    void OnBulletActive(MobController* /*target*/) override {}
    void OnBulletDeactive() override {}
};

// An infection holding E × M (the strongest seen); when the mob dies it leaves an infection pool
// of that damage for R seconds, credited to the hero of the latest infecting hit.
class BulletInfect : public BaseBulletEffect {
    GATEHOLD_TYPE(BulletInfect)
public:
    TemplateRef infectTemplate;
    TemplateRef infectTrap;

    template <class V>
    void Visit(V& v) {
        v("infectTemplate", infectTemplate.path);
        v("infectTrap", infectTrap.path);
    }

    void OnHitTarget(MobController* mob) override;
    void OnBulletActive(MobController* /*target*/) override {}
    void OnBulletDeactive() override {}
    void OnMobDead(MobController* mob);

private:
    PrefabCache infect_;
    PrefabCache trap_;
};

// With a chance of E, or surely once after the hero's star-up, every mob within `radius` of the
// target's centre (the target too) loses a share of its current health, through armour.
//
// The star-up's sure blast is its hero's (HeroController::SureBlast), spent at that hero's next
// hit; a bullet's own arming belongs to its one shot: the pool hands the bullet out and takes it
// back without it, so neither ever reaches another hero's shot, on this board or the other.
class BulletNuclear : public AreaBulletEffect {
    GATEHOLD_TYPE(BulletNuclear)
public:
    float healRatio = 0.7f;
    float healBossRatio = 0.2f;
    // This shot's next hit blasts without its chance roll.
    bool NuclearApply = false;

    template <class V>
    void Visit(V& v) {
        AreaBulletEffect::Visit(v);
        platform::VisitInRange(v, "healRatio", healRatio, 0, 1);
        platform::VisitInRange(v, "healBossRatio", healBossRatio, 0, 1);
    }

    void OnHitTarget(MobController* mob) override;
    void OnBulletActive(MobController* /*target*/) override { NuclearApply = false; }
    void OnBulletDeactive() override { NuclearApply = false; }
};

// With a chance of E, sends a mob back to its path's start, once in its life in play.
class BulletTeleport : public BaseBulletEffect {
    GATEHOLD_TYPE(BulletTeleport)
public:
    template <class V>
    void Visit(V& /*v*/) {}

    void OnHitTarget(MobController* mob) override;
    void OnBulletActive(MobController* /*target*/) override {}
    void OnBulletDeactive() override {}
};

}  // namespace gatehold
