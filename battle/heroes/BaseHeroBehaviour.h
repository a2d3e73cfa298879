#pragma once
// An ability beside a hero's controller, told of the hero's set-up, level-ups, star-ups, slot
// changes and every shot, in component order. It reads its numbers from the hero's in-match
// stats as they are when it acts: the effect value, the second effect value, the attack speed and
// damage without buffs, and the merge grade's multiplier. A hero model that walks as a mob has no
// board, and its abilities stay idle.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace gatehold {

class ActorSlot;
class Bullet;
class CharacterController;
class HeroController;
class HeroData;

class BaseHeroBehaviour : public platform::Component {
public:
    // Clocks driven by content never tick faster than this.
    static constexpr float kMinInterval = 0.25f;

    virtual void Setup(HeroController& /*hero*/) {}
    virtual void OnHeroLevelUp() {}
    virtual void OnHeroStarUp() {}
    virtual void OnInstallSlot(ActorSlot* /*slot*/) {}
    virtual void OnUninstallSlot(ActorSlot* /*slot*/) {}
    virtual void OnHeroFire(Bullet* /*bullet*/) {}

    HeroController* Hero() const;
    // The hero's board; none for a model that is not on one.
    CharacterController* Owner() const;

protected:
    void OnCreated() override;
    // Effect, EffectR, the star multiplier, 1 / attack speed (held to the hero's range, floored).
    float Effect() const;
    float EffectR() const;
    float StarMultiply() const;
    float AttackInterval() const;
    int32_t HeroId() const;

private:
    mutable platform::Ref<HeroController> hero_;
};

}  // namespace gatehold
