#pragma once
// The four traps.
#include <vector>

#include "battle/traps/BaseTrap.h"
#include "framework/util/PrefabCache.h"
#include "framework/util/TemplateRef.h"
#include "platform/Math.h"
#include "platform/physics/Collider.h"

namespace gatehold {

// Thorns: every mob that enters is hurt once per opening, however long it stays.
class ThornTrap : public BaseTrap {
    GATEHOLD_TYPE(ThornTrap)
public:
    template <class V>
    void Visit(V& v) {
        BaseTrap::Visit(v);
    }
    void OnTrapped(const std::vector<MobController*>& mobs) override;

protected:
    bool HurtsOnce() const override { return true; }
};

// The pool an infected mob leaves where it died: as thorns.
class InfectTrap : public BaseTrap {
    GATEHOLD_TYPE(InfectTrap)
public:
    template <class V>
    void Visit(V& v) {
        BaseTrap::Visit(v);
    }
    void OnTrapped(const std::vector<MobController*>& mobs) override;

protected:
    bool HurtsOnce() const override { return true; }
};

// Explodes at its first contact: a normal mine hurts the first mob found, a special mine every
// mob found; then it closes. It never closes by time.
class LandmineTrap : public BaseTrap {
    GATEHOLD_TYPE(LandmineTrap)
public:
    TemplateRef explosionTemplate;
    bool IsSpecialMine = false;

    template <class V>
    void Visit(V& v) {
        BaseTrap::Visit(v);
        v("explosionTemplate", explosionTemplate.path);
        v("IsSpecialMine", IsSpecialMine);
    }
    void OnTrapped(const std::vector<MobController*>& mobs) override;

private:
    PrefabCache explosion_;
};

// Holds every mob its box meets (speed 0) and lets them all go `Duration` seconds after the first
// frame in which it held one; a mob held by two obstacles walks again when both have let go.
class Obstacle : public BaseTrap {
    GATEHOLD_TYPE(Obstacle)
public:
    float Duration = 1;

    template <class V>
    void Visit(V& v) {
        BaseTrap::Visit(v);
        platform::VisitInRange(v, "Duration", Duration, 0, 3600);
    }

    // The mobs held, each in the life it was caught in.
    std::vector<LifeRef<MobController>> Colliders;
    platform::Vector3 halfExtend{};

    void OnTrapped(const std::vector<MobController*>& /*mobs*/) override {}

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    // Holds by its box, in LateUpdate: the sphere the other traps look in every frame would
    // find only mobs it does nothing with, so it leaves the frame's update walk.
    void Update() override { platform::Component::Update(); }
    void LateUpdate() override;

private:
    platform::Ref<platform::BoxCollider> collider_;
    bool closing_ = false;
    WorldMemo rotation_, where_;
};

}  // namespace gatehold
