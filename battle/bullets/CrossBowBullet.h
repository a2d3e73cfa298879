#pragma once
// A crossbow bolt: a bullet that shows one of two particle effects by whether the shot is
// critical, and hides at once when it stops.
#include "battle/bullets/Bullet.h"
#include "platform/ParticleSystem.h"

namespace gatehold {

class CrossBowBullet : public Bullet {
    GATEHOLD_TYPE(CrossBowBullet)
public:
    platform::ObjectRef<platform::ParticleSystem> vfxNormal;
    platform::ObjectRef<platform::ParticleSystem> vfxCrititcal;

    template <class V>
    void Visit(V& v) {
        Bullet::Visit(v);
        v("vfxNormal", vfxNormal);
        v("vfxCrititcal", vfxCrititcal);
    }

    void Active() override;
    void Deactive() override;
};

}  // namespace gatehold
