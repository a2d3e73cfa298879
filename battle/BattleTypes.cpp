/*
 * Registers the component types of the battle with the engine's ComponentRegistry.
 * RegisterBattleTypes is one flat run of Register calls, grouped by area from the match and the
 * board through heroes, bullets, mobs and bosses to the HUD, the match view and the tutorial. Each
 * call names its class as a template argument and passes nothing else, so no component object is
 * handled here. The includes above supply the classes, several of them from headers that declare a
 * whole family. A new type needs its header included and a line in the list.
 */
#include "battle/BattleTypes.h"

#include "battle/board/ActorSlot.h"
#include "battle/bosses/BossController.h"
#include "battle/bosses/BossSkills.h"
#include "battle/board/CharacterController.h"
#include "battle/board/CharacterGate.h"
#include "battle/board/FormationContainer.h"
#include "battle/board/FormationPoint.h"
#include "battle/bullets/BeamFx.h"
#include "battle/dialogs/RandomBossDialog.h"
#include "battle/dialogs/SurrenderDialog.h"
#include "battle/dialogs/UIBossRoller.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/CrossBowBullet.h"
#include "battle/bullets/effects/BulletEffects.h"
#include "battle/heroes/abilities/Abilities.h"
#include "battle/mobs/effects/TimedEffects.h"
#include "battle/traps/TrapBullets.h"
#include "battle/traps/Traps.h"
#include "battle/heroes/CrossbowHero.h"
#include "battle/heroes/HeroController.h"
#include "battle/heroes/HeroSkins.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "battle/match/InterruptingHandler.h"
#include "battle/mobs/HeroMobController.h"
#include "battle/mobs/MiniMobController.h"
#include "battle/mobs/MobController.h"
#include "battle/views/IngameView.h"
#include "battle/views/UIGold.h"
#include "battle/views/UIIngameGold.h"
#include "battle/views/UIHeart.h"
#include "battle/views/UIMaxSlot.h"
#include "battle/views/UIGameTime.h"
#include "battle/views/UIWave.h"
#include "battle/views/UIOpponent.h"
#include "battle/views/UIRevenueProgress.h"
#include "battle/views/UIRevenueText.h"
#include "battle/views/UITotalDamage.h"
#include "battle/views/UIBossInfo.h"
#include "battle/views/UICardPoint.h"
#include "battle/views/UIInGameDeck.h"
#include "battle/views/UIIngameHero.h"
#include "battle/tutorial/TutorialHandler.h"
#include "battle/tutorial/TutorialAnimatorListener.h"
#include "battle/tutorial/UITutorialHandTouch.h"
#include "battle/hud/HUDController.h"
#include "battle/hud/HUDObject.h"
#include "battle/hud/HUDHeal.h"
#include "battle/hud/UIHPBar.h"
#include "battle/hud/DamageTextHandler.h"
#include "platform/engine/ComponentRegistry.h"

namespace gatehold {

// Nothing here registers itself when the program loads: the types become known to the registry
// when this function is called, so the call has to come before any code that depends on them being
// registered.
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
    // No include carries this name, so the class arrives through another header in the list; keep
    // that in mind before dropping an include that looks unused.
    ComponentRegistry::Register<HeroAdditionalData>();
    ComponentRegistry::Register<Bullet>();
    // Spelled with a capital B, unlike CrossbowHero above, which matters when searching for either
    // by name.
    ComponentRegistry::Register<CrossBowBullet>();
    ComponentRegistry::Register<BeamFx>();
    ComponentRegistry::Register<MobController>();
    // Listed in its own right beside MobController, as is MiniMobController: each concrete class
    // gets its own call.
    ComponentRegistry::Register<HeroMobController>();
    ComponentRegistry::Register<MiniMobController>();
    // Bosses and their skills.
    ComponentRegistry::Register<BossController>();
    // This class and the other controllers down to SnakeController, and Silence as well, have no
    // include of their own name; they come in through the boss headers.
    ComponentRegistry::Register<DragonController>();
    ComponentRegistry::Register<EggController>();
    ComponentRegistry::Register<SilencerController>();
    ComponentRegistry::Register<SnakeController>();
    ComponentRegistry::Register<Silence>();
    // The boss roulette and the surrender dialog.
    ComponentRegistry::Register<RandomBossDialog>();
    ComponentRegistry::Register<UIBossRoller>();
    // Has no include of its own name either, unlike RandomBossDialog and UIBossRoller, which each
    // have one.
    ComponentRegistry::Register<UICardBoss>();
    ComponentRegistry::Register<SurrenderDialog>();
    // Bullet effects, timed effects, traps and the bullets that lay them, abilities.
    ComponentRegistry::Register<BulletPoison>();
    // The bullet effects share the single header BulletEffects.h, so a new effect declared there
    // needs just a line here and no further include.
    ComponentRegistry::Register<BulletSlow>();
    ComponentRegistry::Register<BulletSplash>();
    ComponentRegistry::Register<BulletDamageChain>();
    ComponentRegistry::Register<BulletArmorCrack>();
    ComponentRegistry::Register<BulletDeath>();
    ComponentRegistry::Register<BulletInfect>();
    ComponentRegistry::Register<BulletNuclear>();
    ComponentRegistry::Register<BulletTeleport>();
    // Poison, Infect and ArmorCrack are classes apart from BulletPoison, BulletInfect and
    // BulletArmorCrack above. Registering one of a pair does not cover the other, so both have
    // lines.
    ComponentRegistry::Register<Poison>();
    ComponentRegistry::Register<Frost>();
    ComponentRegistry::Register<Infect>();
    ComponentRegistry::Register<ArmorCrack>();
    ComponentRegistry::Register<ThornTrap>();
    ComponentRegistry::Register<InfectTrap>();
    ComponentRegistry::Register<LandmineTrap>();
    ComponentRegistry::Register<Obstacle>();
    // The bullets are separate types from the traps of similar name: LandmineBullet here and
    // LandmineTrap above each need their call.
    ComponentRegistry::Register<ThornTrapBullet>();
    ComponentRegistry::Register<LandmineBullet>();
    ComponentRegistry::Register<ObstacleBullet>();
    // From here to TransformAttack the classes have no includes of their own names; the list takes
    // them from a shared header.
    ComponentRegistry::Register<ASPDBuff>();
    ComponentRegistry::Register<CritChanceBuff>();
    ComponentRegistry::Register<GoldMiner>();
    ComponentRegistry::Register<LandminePlaceMine>();
    ComponentRegistry::Register<ThornThrowTrap>();
    ComponentRegistry::Register<TransformSpeed>();
    ComponentRegistry::Register<NuclearStarUp>();
    ComponentRegistry::Register<ObstacleInstall>();
    ComponentRegistry::Register<StackDamage>();
    ComponentRegistry::Register<TransformAttack>();
    // The world-anchored HUD, the match view and its widgets, the tutorial.
    ComponentRegistry::Register<HUDController>();
    // From here on each class has an include of its own name, so a widget added or removed means
    // changing both the include and the call.
    ComponentRegistry::Register<HUDObject>();
    ComponentRegistry::Register<HUDHeal>();
    ComponentRegistry::Register<UIHPBar>();
    ComponentRegistry::Register<DamageTextHandler>();
    ComponentRegistry::Register<IngameView>();
    ComponentRegistry::Register<UIGold>();
    // A different class from UIGold, with its own header; the two are registered side by side.
    ComponentRegistry::Register<UIIngameGold>();
    ComponentRegistry::Register<UIHeart>();
    ComponentRegistry::Register<UIMaxSlot>();
    ComponentRegistry::Register<UIGameTime>();
    ComponentRegistry::Register<UIWave>();
    ComponentRegistry::Register<UIOpponent>();
    ComponentRegistry::Register<UIRevenueProgress>();
    ComponentRegistry::Register<UIRevenueText>();
    ComponentRegistry::Register<UITotalDamage>();
    ComponentRegistry::Register<UIBossInfo>();
    ComponentRegistry::Register<UICardPoint>();
    // Written UIInGame with a capital G, while UIIngameHero and UIIngameGold have a small one; the
    // include names follow the same spelling.
    ComponentRegistry::Register<UIInGameDeck>();
    ComponentRegistry::Register<UIIngameHero>();
    ComponentRegistry::Register<TutorialHandler>();
    ComponentRegistry::Register<TutorialAnimatorListener>();
    ComponentRegistry::Register<UITutorialHandTouch>();
}

}  // namespace gatehold
