#pragma once
// What a trap-laying ability throws: a pooled bullet that jumps in an arc from the hero's gun point
// to a point on the path and there turns into its trap, laid for the hero's board. A bullet whose
// hero is gone, or whose board has stopped, by the time it lands lays nothing.
#include <cstdint>

#include "battle/bullets/PoolLife.h"
#include "framework/util/PrefabCache.h"
#include "framework/util/TemplateRef.h"
#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"

namespace gatehold {

class BaseTrap;
class HeroController;

class TrapBullet : public platform::Component {
public:
    // The damage of the trap it will lay.
    int32_t Damage = 0;
    LifeRef<HeroController> Hero;

    virtual void SetUp(HeroController* hero, const platform::Vector3& target, float jumpPower, float duration, float trapLifeTime);
    // The trap, taken from its pool, placed at `position` and opened; none when it cannot be had.
    virtual BaseTrap* CreateTrap(const platform::Vector3& position, float lifeTime) = 0;
    // One more at each throw.
    uint32_t PoolLife() const { return poolLife_; }

protected:
    void OnDisable() override;

private:
    void Land(const platform::Vector3& target, float trapLifeTime);
    uint32_t poolLife_ = 0;
};

class ThornTrapBullet : public TrapBullet {
    GATEHOLD_TYPE(ThornTrapBullet)
public:
    TemplateRef trapTemplate;

    template <class V>
    void Visit(V& v) {
        v("trapTemplate", trapTemplate.path);
    }
    BaseTrap* CreateTrap(const platform::Vector3& position, float lifeTime) override;

private:
    PrefabCache trap_;
};

class LandmineBullet : public TrapBullet {
    GATEHOLD_TYPE(LandmineBullet)
public:
    TemplateRef normalTrapTemplate;
    TemplateRef specialTrapTemplate;
    float specialTrapRate = 0;

    template <class V>
    void Visit(V& v) {
        v("normalTrapTemplate", normalTrapTemplate.path);
        v("specialTrapTemplate", specialTrapTemplate.path);
        platform::VisitInRange(v, "specialTrapRate", specialTrapRate, 0, 1);
    }
    BaseTrap* CreateTrap(const platform::Vector3& position, float lifeTime) override;

private:
    PrefabCache normal_, special_;
};

class ObstacleBullet : public TrapBullet {
    GATEHOLD_TYPE(ObstacleBullet)
public:
    TemplateRef obstacleTemplate;

    template <class V>
    void Visit(V& v) {
        v("obstacleTemplate", obstacleTemplate.path);
    }

    float Duration = 1;
    platform::Quaternion Rotation = platform::Quaternion::Identity();

    BaseTrap* CreateTrap(const platform::Vector3& position, float lifeTime) override;

private:
    PrefabCache obstacle_;
};

}  // namespace gatehold
