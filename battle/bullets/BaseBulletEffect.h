#pragma once
// What a bullet does to the mob it hits beyond its damage (poison, frost, splash and the rest).
// A bullet finds at most one on its object or a child and hands itself over; the effect then takes
// the bullet's three moments: fired (with the target), every hit before the damage, stopped.
//
// Its numbers come from the firing hero as it is at the moment of use: the effect value E, the
// second effect value R and the merge grade's multiplier M. A bullet whose hero is gone by then
// (merged away, put back) carries no effect.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace gatehold {

class Bullet;
class CharacterController;
class HeroController;
class MobController;

class BaseBulletEffect : public platform::Component {
public:
    // Called by the bullet once it has found the effect: the effect sets the bullet's hooks.
    virtual void Bind(Bullet& bullet);
    // Each frame of a flying bullet.
    virtual void UpdateEffect() {}
    virtual void OnHitTarget(MobController* mob) = 0;
    virtual void OnBulletActive(MobController* target) = 0;
    virtual void OnBulletDeactive() = 0;

    Bullet* GetBullet() const { return bullet_.Get(); }
    // The hero of the bullet's latest shot, while it is in the life it fired in.
    HeroController* HeroCreator() const;
    // That hero's board.
    CharacterController* Owner() const;

protected:
    // E, R and M of the hero (0, 0 and 1 without one).
    float E() const;
    float R() const;
    float M() const;
    // A uniform draw in [0, 1] from the hero's board's stream.
    float Draw() const;
    bool Chance(float chance) const { return Draw() < chance; }

private:
    platform::Ref<Bullet> bullet_;
};

}  // namespace gatehold
