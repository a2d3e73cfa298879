/*
 * Follows each hero row of the item asset to the prefabs it leads to, and compares the bullet
 * effect and ability found there with what the row says. CheckHeroEffects goes from row to model
 * prefab, to its HeroController, to the bullet prefab, then hands what it finds to CheckEffect and
 * CheckAbility. Both write through a Checker, which adds straight to the report's list and puts
 * the hero's id and name before each problem. A bad hero only adds lines; the loop goes on to the
 * next.
 */
#include "app/EffectContentCheck.h"

#include <cmath>
#include <map>
#include <string>

#include "battle/GameConfig.h"
#include "battle/HeroDetail.h"
#include "battle/bullets/BeamFx.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/effects/BulletEffects.h"
#include "battle/heroes/HeroController.h"
#include "battle/heroes/abilities/Abilities.h"
#include "battle/mobs/effects/TimedEffects.h"
#include "battle/traps/TrapBullets.h"
#include "battle/traps/Traps.h"
#include "framework/items/ItemAsset.h"
#include "framework/time/TickInterval.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "presentation/effects/VFXPlayback.h"

namespace gatehold {

namespace {

// Refers to the report's own list, so it must not outlive the report. `where` is a finished prefix
// ending in ": ", so messages are joined to it without a separator.
struct Checker {
    std::vector<std::string>& errors;
    std::string where;

    template <class T>
    T* Needs(const TemplateRef& ref, const char* field, const char* what) {
        // A null result has already been reported here, so callers nest their lookups in `if` and
        // look no deeper: a missing bullet template gives one line, not a second one about the
        // trap it would have named.
        T* found = PrefabComponent<T>(ref);
        if (!found) errors.push_back(where + field + " \"" + ref.path + "\" is not a prefab with a " + what);
        return found;
    }
    void Positive(float value, const char* field) {
        // Written as "not above 0" so that a NaN is refused too; `value <= 0` would let it
        // through.
        if (!(value > 0)) errors.push_back(where + field + " is " + std::to_string(value) + ", not above 0");
    }
    void Trap(const BaseTrap& trap, const char* field) {
        // An Obstacle passes with whatever radius it has; CheckAbility asks it for a BoxCollider
        // instead.
        if (!(trap.radius > 0) && !dynamic_cast<const Obstacle*>(&trap))
            errors.push_back(where + field + ": its radius is not above 0, so it would never catch a mob");
    }
};

// The highest class a card of the hero's rarity reaches, and the highest in-match level.
void Tops(const HeroDetail& detail, int32_t& topClass, int32_t& topLevel) {
    // Both results start at 1, so without a GameConfig the checks still run, for class 1 and level
    // 1. A rarity the config lacks leaves only the class at 1.
    topClass = 1;
    topLevel = 1;
    const GameConfig* config = GameConfig::Ins();
    if (!config) return;
    // Each entry of heroLevels is one level, so 10 entries make 10 the highest; an empty list
    // still gives 1.
    topLevel = std::max<int32_t>(1, static_cast<int32_t>(config->heroLevels.size()));
    if (const RarityConfig* rarity = config->FindRarity(detail.Rarity()))
        topClass = std::max(1, rarity->MaxCLass().value_or(1));
}

// The bullet effect's name as the row's column spells it; "None" without one.
std::string EffectColumn(const BaseBulletEffect* effect) {
    if (!effect) return "None";
    std::string name = effect->TypeName();
    // Only a leading "Bullet" is taken off: "BulletSlow" gives "Slow", and a name without that
    // prefix is returned whole.
    return name.rfind("Bullet", 0) == 0 ? name.substr(6) : name;
}

// The casts stand side by side rather than in an else chain, so an effect whose class derives from
// another one listed here is held to the rules of both. An effect that matches none adds no
// problem.
void CheckEffect(Checker& c, BaseBulletEffect& effect, const HeroDetail& detail) {
    int32_t topClass = 1, topLevel = 1;
    Tops(detail, topClass, topLevel);
    if (auto* e = dynamic_cast<BulletPoison*>(&effect)) c.Needs<Poison>(e->poisonTemplate, "poisonTemplate", "Poison");
    if (auto* e = dynamic_cast<BulletSlow*>(&effect)) c.Needs<Frost>(e->frostTemplate, "frostTemplate", "Frost");
    if (auto* e = dynamic_cast<BulletArmorCrack*>(&effect)) c.Needs<ArmorCrack>(e->armorCrackTemplate, "armorCrackTemplate", "ArmorCrack");
    if (auto* e = dynamic_cast<BulletSplash*>(&effect)) c.Positive(e->radius, "BulletSplash.radius");
    if (auto* e = dynamic_cast<BulletNuclear*>(&effect)) c.Positive(e->radius, "BulletNuclear.radius");
    if (auto* e = dynamic_cast<BulletInfect*>(&effect)) {
        c.Needs<Infect>(e->infectTemplate, "infectTemplate", "Infect");
        if (InfectTrap* trap = c.Needs<InfectTrap>(e->infectTrap, "infectTrap", "InfectTrap")) c.Trap(*trap, "infectTrap");
    }
    if (auto* e = dynamic_cast<BulletDamageChain*>(&effect)) {
        c.Needs<BeamFx>(e->beamFx, "beamFx", "BeamFx");
        // Each jump the effect value asks for, up to the highest class and level, has its share.
        const float jumps = std::floor(detail.GetEffect(topClass, topLevel));
        // The effect value was rounded down first: 3.7 asks for 3 jumps, so 3 percentages are
        // enough and 2 are reported. Having more percentages than jumps is allowed.
        if (jumps > static_cast<float>(e->damageChainPercents.size()))
            c.errors.push_back(c.where + "its effect value asks for " + std::to_string(static_cast<int64_t>(jumps)) +
                               " chain jumps at class " + std::to_string(topClass) + " and level " + std::to_string(topLevel) +
                               " but damageChainPercents has " + std::to_string(e->damageChainPercents.size()));
        // Covers the entries beyond the jumps asked for as well; each bad one, NaN included, gets
        // its own line with its index.
        for (size_t i = 0; i < e->damageChainPercents.size(); ++i)
            if (!(e->damageChainPercents[i] > 0)) c.errors.push_back(c.where + "damageChainPercents[" + std::to_string(i) + "] is not above 0");
    }
}

// The ability's name (its class), "None" without one; several are one problem each.
void CheckAbility(Checker& c, BaseHeroBehaviour& ability, platform::GameObject& model, const HeroDetail& detail) {
    int32_t topClass = 1, topLevel = 1;
    Tops(detail, topClass, topLevel);
    const bool clock = dynamic_cast<ClockBehaviour*>(&ability) != nullptr;
    // Holds for every ability derived from ClockBehaviour: the TickInterval is looked for on the
    // model object that carries the ability.
    if (clock && !model.GetComponent<TickInterval>()) c.errors.push_back(c.where + "its clock ability has no TickInterval on its model");
    if (auto* a = dynamic_cast<LandminePlaceMine*>(&ability)) {
        if (a->maxLiveMines < 1) c.errors.push_back(c.where + "maxLiveMines is below 1, so no mine is ever laid");
        if (auto* bullet = c.Needs<LandmineBullet>(a->landmineBullet, "landmineBullet", "LandmineBullet")) {
            if (auto* mine = c.Needs<LandmineTrap>(bullet->normalTrapTemplate, "normalTrapTemplate", "LandmineTrap")) c.Trap(*mine, "normalTrapTemplate");
            // With a rate of 0 or less the special template may stay empty, while the normal one
            // is demanded whatever the rate.
            if (bullet->specialTrapRate > 0)
                if (auto* mine = c.Needs<LandmineTrap>(bullet->specialTrapTemplate, "specialTrapTemplate", "LandmineTrap"))
                    c.Trap(*mine, "specialTrapTemplate");
        }
    }
    // The trap lies two templates deep, from ability to bullet to trap, and each step is looked up
    // only when the one before it was found.
    if (auto* a = dynamic_cast<ThornThrowTrap*>(&ability))
        if (auto* bullet = c.Needs<ThornTrapBullet>(a->trapBullet, "trapBullet", "ThornTrapBullet"))
            if (auto* trap = c.Needs<ThornTrap>(bullet->trapTemplate, "trapTemplate", "ThornTrap")) c.Trap(*trap, "trapTemplate");
    // The same two steps as for the thorn trap, but the end is judged by its collider, not its
    // radius. The test for null in the last `if` keeps an obstacle that Needs has already reported
    // from being reported again for its collider.
    if (auto* a = dynamic_cast<ObstacleInstall*>(&ability))
        if (auto* bullet = c.Needs<ObstacleBullet>(a->bulletTemplate, "bulletTemplate", "ObstacleBullet"))
            if (auto* obstacle = c.Needs<Obstacle>(bullet->obstacleTemplate, "obstacleTemplate", "Obstacle");
                obstacle && !obstacle->gameObject().GetComponent<platform::BoxCollider>())
                c.errors.push_back(c.where + "its obstacle has no BoxCollider, so it would never hold a mob");
    if (auto* a = dynamic_cast<TransformAttack*>(&ability)) {
        c.Positive(a->firstPhaseDuration, "TransformAttack.firstPhaseDuration");
        c.Positive(a->secondPhaseDuration, "TransformAttack.secondPhaseDuration");
    }
    // Each class is tried at the highest level, and the first bad one ends the loop: an interval
    // that is wrong for classes 2 to 5 gives a single line, naming class 2.
    if (dynamic_cast<GoldMiner*>(&ability))
        for (int32_t cl = 1; cl <= topClass; ++cl)
            if (!(detail.GetEffectR(cl, topLevel) > 0)) {
                c.errors.push_back(c.where + "its gold interval (EffectR) is not above 0 at class " + std::to_string(cl));
                break;
            }
}

}  // namespace

AssetReport CheckHeroEffects() {
    AssetReport report{"Prefabs/Battle/Effects", "", {}, ""};
    const ItemAsset* items = ItemAsset::Ins();
    if (!items) {
        // Without the item asset there are no rows to follow, so the report gives a reason for not
        // checking instead of an error.
        report.notChecked = "it refers to " + ItemAsset::ResourcePath() + ", which did not load";
        return report;
    }
    // Keyed by name because the report counts distinct kinds: ten heroes sharing one effect count
    // as one. Heroes without an effect or ability add no entry.
    std::map<std::string, int> effects, abilities;
    for (const ItemDetail* item : items->FindByDefinition("Hero")) {
        const HeroDetail detail(*item);
        Checker c{report.errors, "ItemAsset.json: hero " + std::to_string(item->id) + " \"" + item->name + "\": "};
        const TemplateRef model = detail.Template();
        platform::GameObject* prefab = model ? platform::Resources::LoadPrefab(model.path) : nullptr;
        HeroController* hero = prefab ? prefab->GetComponent<HeroController>() : nullptr;
        Bullet* bullet = hero ? PrefabComponent<Bullet>(hero->bulletTemplate) : nullptr;
        // A missing model or bullet is the hero models' report's problem.
        if (!hero || !bullet) continue;
        // The effect may sit on a child of the bullet, while the abilities below are read from the
        // model object itself.
        BaseBulletEffect* effect = bullet->gameObject().GetComponentInChildren<BaseBulletEffect>(true);
        const std::string effectName = EffectColumn(effect);
        // A row without this column is let through. With one, the names must be equal, and a
        // bullet without an effect counts as "None", so the row has to say so.
        if (const EnumDetail* column = item->EnumByName("BulletEffect"); column && column->name != effectName)
            report.errors.push_back(c.where + "BulletEffect is " + column->name + " but its bullet carries " + effectName);
        if (effect) {
            CheckEffect(c, *effect, detail);
            ++effects[effectName];
        }
        const std::vector<BaseHeroBehaviour*> found = prefab->GetComponents<BaseHeroBehaviour>();
        const std::string abilityName = found.empty() ? "None" : found.front()->TypeName();
        // Only the first ability is compared with the row and checked further; the others show up
        // just in this number.
        if (found.size() > 1) report.errors.push_back(c.where + "its model carries " + std::to_string(found.size()) + " abilities; a row names one");
        if (const EnumDetail* column = item->EnumByName("Ability"); column && column->name != abilityName)
            report.errors.push_back(c.where + "Ability is " + column->name + " but its model carries " + abilityName);
        if (!found.empty()) {
            CheckAbility(c, *found.front(), *prefab, detail);
            ++abilities[abilityName];
        }
    }
    report.counts = std::to_string(effects.size()) + " bullet effects, " + std::to_string(abilities.size()) + " abilities";
    return report;
}

}  // namespace gatehold
