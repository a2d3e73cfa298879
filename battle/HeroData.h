#pragma once
// The state of one hero inside a match. A board keeps one per hero type of its deck (the type's
// in-match level, shared by all heroes of that type) and every placed hero carries its own (its
// merge grade, the buffs it receives, a copy of its type's level and class); the heroes a wave
// sends as mobs and those of a recorded line-up are described the same way.
//
// Not copyable: a board hero is made from its type's entry with FromSample and a recorded hero
// with Clone, and each drops different parts; a plain copy that kept everything would be a third
// meaning nobody asks for. Movable, so it can live in containers.
#include <cstdint>

#include "battle/HeroDetail.h"
#include "battle/TargetType.h"
#include "framework/util/TemplateRef.h"

namespace gatehold {

class Hero;

class HeroData {
public:
    gatehold::HeroDetail Detail;
    // Copied from the definition when the state is made from one.
    gatehold::TargetType TargetType = gatehold::TargetType::Front;
    // Merge grade: 1 for a newly bought hero, +1 per merge.
    int32_t Star = 1;
    // In-match level of the hero type.
    int32_t Level = 1;
    // Card class, from the owned card or a recorded match.
    int32_t Class = 1;
    // Written only through the hero controller's buff operations, which also recompute the
    // hero's attack interval and critical chance.
    float ASPDBuff = 0;
    float ASPDMultiplyBuff = 1;
    float CriticalChanceBuff = 0;

    HeroData() = default;
    // The card's definition and its own class.
    explicit HeroData(const Hero& card);
    HeroData(int32_t heroDetailId, int32_t heroClass);

    HeroData(const HeroData&) = delete;
    HeroData& operator=(const HeroData&) = delete;
    HeroData(HeroData&&) noexcept = default;
    HeroData& operator=(HeroData&&) noexcept = default;

    // A board hero bought from its type's entry: the sample's level, class, definition and
    // targeting kind, star 1, default buffs.
    static HeroData FromSample(const HeroData& sample);
    // Star, level, class, definition and targeting kind copied; default buffs.
    HeroData Clone() const;

    // Derived values, read again on every call at Class and Level; the star and the buffs are
    // applied by the hero controller, not here.
    int32_t DetailId() const { return Detail.Id; }
    TemplateRef Template() const { return Detail.Template(); }
    float AttackDamage() const { return Detail.GetAttackDamage(Class, Level); }
    float AttackSpeed() const { return Detail.GetAttackSpeed(Class, Level); }
    float Effect() const { return Detail.GetEffect(Class, Level); }
    float EffectR() const { return Detail.GetEffectR(Class, Level); }
    int64_t Heal() const { return Detail.GetHeal(Class, Level); }
    float CriticalChance() const { return Detail.CritChance(); }
    int64_t WaveHealAdd() const { return Detail.WaveHeal(); }

    // The number of hero level rows of the battle tuning asset; 0 without the asset.
    int32_t MaxLevel() const;
    // The price of reaching Level + 1: that row's cost, the last row's past the table; 0 when
    // the table is empty or the asset is missing.
    int32_t LevelUpCost() const;

    // One level up, never beyond MaxLevel and never down: a level already at or above it (a
    // recorded match from a longer table) stays as it is.
    void LevelUp();

private:
    // Star, level, class, definition and targeting kind of `other`; default buffs.
    HeroData(const HeroData& other, int32_t star);
};

}  // namespace gatehold
