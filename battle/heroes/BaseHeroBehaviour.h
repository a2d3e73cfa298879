#pragma once
// An ability beside a hero's controller, told of the hero's set-up, level-ups, star-ups, slot
// changes and every shot. The abilities come later; the controller already tells any it finds.
#include "platform/engine/Component.h"

namespace gatehold {

class ActorSlot;
class Bullet;
class HeroController;

class BaseHeroBehaviour : public platform::Component {
public:
    virtual void Setup(HeroController& /*hero*/) {}
    virtual void OnHeroLevelUp() {}
    virtual void OnHeroStarUp() {}
    virtual void OnInstallSlot(ActorSlot* /*slot*/) {}
    virtual void OnUninstallSlot(ActorSlot* /*slot*/) {}
    virtual void OnHeroFire(Bullet* /*bullet*/) {}
};

}  // namespace gatehold
