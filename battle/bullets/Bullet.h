#pragma once
// One shot of a hero, carried to its target mob and delivered: a missile flies and hits on
// contact, a beam draws a line that hits when it ends, a laser draws a lasting line that its hero
// makes hit once per attack. Bullets come from pools and go back by being hidden; the hero and
// the target are held for the one life each was in when the shot was fired, so a bullet never
// reaches an object the pool has handed out again.
//
// The three hooks belong to the bullet's effect, if it has one; whatever the effect does, the
// damage is the bullet's own.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/bullets/BulletType.h"
#include "battle/bullets/PoolLife.h"
#include "battle/bullets/WorldMemo.h"
#include "framework/util/TemplateRef.h"
#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class BaseBulletEffect;
class BeamFx;
class HeroController;
class MobController;

class Bullet : public platform::Component {
    GATEHOLD_TYPE(Bullet)
public:
    // A beam's line lasts speed × this / 12 seconds: 0.3 s at the default speed.
    static constexpr float kBeamSecondsAtSpeed12 = 0.3f;
    // A laser's line lasts until its hero drops it.
    static constexpr float kLaserTimeToLive = 1e8f;
    // How long a bullet that hit stays shown, so its trail and effects can finish.
    static constexpr float kHideAfterHit = 1.0f;
    // How far beyond its centre a mob's collider may reach, for the contact test's first cut.
    static constexpr float kColliderReach = 4.0f;

    // The visible parts, shown while the bullet flies.
    std::vector<platform::ObjectRef<platform::GameObject>> renderers;
    BulletType bulletType = BulletType::Missle;
    // Units a second; also sets a beam's duration.
    float speed = 12;
    // The layers a missile's contact test sees.
    int32_t hitLayer = -1;
    // Effect prefabs (a VFXPlayback each), optional.
    TemplateRef muzzleFxTemplate;
    TemplateRef hitFxTemplate;
    // The line of a beam or a laser (a BeamFx prefab); a beam needs one, a laser works without.
    TemplateRef beamFxTemplate;

    template <class V>
    void Visit(V& v) {
        v("renderers", renderers);
        v("bulletType", bulletType);
        // Above 0, so a missile always moves and a beam always ends; bounded so a frame's step
        // stays a number.
        platform::VisitInRange(v, "speed", speed, 0.01f, 1e6f);
        v("hitLayer", hitLayer);
        v("muzzleFxTemplate", muzzleFxTemplate.path);
        v("hitFxTemplate", hitFxTemplate.path);
        v("beamFxTemplate", beamFxTemplate.path);
    }

    // The shot, set by the hero before Active.
    int32_t Damage = 0;
    bool Critical = false;
    LifeRef<MobController> Target;
    LifeRef<HeroController> Hero;
    platform::Ref<BeamFx> beamIns;
    // The effect's hooks: on every hit before the damage, when fired (with the target), when
    // deactivated.
    std::function<void(MobController*)> onHitTarget;
    std::function<void(MobController*)> onActive;
    std::function<void()> onDeactive;

    // Fires the bullet; the hero has set its position, target, damage, hero and critical flag.
    virtual void Active();
    // Stops it; the object stays shown (the callers hide it).
    virtual void Deactive();
    // Delivers a hit on `mob`: the effect first, then the damage, from the hero of the shot when
    // it is still in the life it fired in (else the hit is nobody's, and so is a kill).
    void OnHit(MobController* mob);

    BaseBulletEffect* Effect() const { return effect_.Get(); }
    // One more at each shot.
    uint32_t PoolLife() const { return poolLife_; }
    // Hits delivered in this life (tests and the trace read it).
    int32_t Hits() const { return hits_; }

protected:
    void OnCreated() override;
    void Update() override;

    void ShowRenderers(bool shown);
    void HideLater(float seconds);

private:
    struct CachedPrefab {
        bool looked = false;
        std::string path;
        platform::Ref<platform::GameObject> prefab;
    };
    static platform::GameObject* Prefab(const TemplateRef& path, CachedPrefab& cache);
    void UpdateMissile(MobController& target);
    void OnBeamEnd();
    static void PlayFx(const TemplateRef& fx, CachedPrefab& cache, const platform::Vector3& position, const platform::Vector3* forward);

    CachedPrefab muzzlePrefab_, hitPrefab_, beamPrefab_;

    // The world rotation of the pool object that holds the flying bullet.
    WorldMemo parentTurn_;
    platform::Executer executer_;
    platform::Ref<BaseBulletEffect> effect_;
    uint32_t poolLife_ = 1;
    int32_t hits_ = 0;
};

}  // namespace gatehold
