#include "battle/BattleTypes.h"

#include "battle/board/ActorSlot.h"
#include "battle/board/CharacterController.h"
#include "battle/board/CharacterGate.h"
#include "battle/board/FormationContainer.h"
#include "battle/board/FormationPoint.h"
#include "battle/bullets/BeamFx.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/CrossBowBullet.h"
#include "battle/heroes/CrossbowHero.h"
#include "battle/heroes/HeroController.h"
#include "battle/heroes/HeroSkins.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "battle/match/InterruptingHandler.h"
#include "battle/mobs/HeroMobController.h"
#include "battle/mobs/MobController.h"
#include "platform/engine/ComponentRegistry.h"

namespace gatehold {

void RegisterBattleTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<GameManager>();
    ComponentRegistry::Register<InterruptingHandler>();
    ComponentRegistry::Register<GameBroker>();
    ComponentRegistry::Register<CharacterController>();
    ComponentRegistry::Register<ActorSlot>();
    ComponentRegistry::Register<CharacterGate>();
    ComponentRegistry::Register<FormationContainer>();
    ComponentRegistry::Register<FormationPoint>();
    ComponentRegistry::Register<HeroController>();
    ComponentRegistry::Register<CrossbowHero>();
    ComponentRegistry::Register<HeroSkins>();
    ComponentRegistry::Register<HeroAdditionalData>();
    ComponentRegistry::Register<Bullet>();
    ComponentRegistry::Register<CrossBowBullet>();
    ComponentRegistry::Register<BeamFx>();
    ComponentRegistry::Register<MobController>();
    ComponentRegistry::Register<HeroMobController>();
}

}  // namespace gatehold
