#pragma once
// What a bullet does to the mob it hits beyond its damage (poison, frost, splash and the rest).
// A bullet finds at most one on its object or a child and gives it its hooks; the effects
// themselves come later, so for now a bullet that finds one only lets it step each frame.
#include "platform/engine/Component.h"

namespace gatehold {

class Bullet;

class BaseBulletEffect : public platform::Component {
public:
    // Called by the bullet once it has found the effect, so the effect can set the bullet's hooks.
    virtual void Bind(Bullet& /*bullet*/) {}
    // Each frame of a flying bullet.
    virtual void UpdateEffect() {}
};

}  // namespace gatehold
