#pragma once
// A hero's definition handle: a small value over the hero's item detail, whose named stats hold
// every number of the hero (a base value, a step per card class and a step per in-match level),
// and the linear formulas that turn a card class and a level into a value.
//
// Reading a value the definition lacks (or any value of a handle without a detail) gives 0 or
// the empty text: the content check reports such definitions, and play never relies on the
// value. A stat stored with the other numeric kind is InvalidCastError, as StatValue has it.
#include <cstdint>
#include <string>

#include "battle/Rarity.h"
#include "battle/TargetType.h"
#include "framework/items/ItemDetail.h"
#include "framework/util/SpriteRef.h"
#include "framework/util/TemplateRef.h"

namespace gatehold {

class HeroDetail {
public:
    // The hero stat vocabulary; a hero definition uses exactly these keys.
    static constexpr const char* kBaseAttk = "Base Attk";
    static constexpr const char* kClassAttk = "Class Attk";
    static constexpr const char* kUpAttk = "Up Attk";
    static constexpr const char* kBaseASPD = "Base ASPD";
    static constexpr const char* kClassASPD = "Class ASPD";
    static constexpr const char* kUpASPD = "Up ASPD";
    static constexpr const char* kBaseFx = "Base Fx";
    static constexpr const char* kClassFx = "Class Fx";
    static constexpr const char* kUpFx = "Up Fx";
    static constexpr const char* kBaseFxR = "Base Fx R";
    static constexpr const char* kClassFxR = "Class Fx R";
    static constexpr const char* kUpFxR = "Up Fx R";
    static constexpr const char* kCritChance = "Crit Chance";
    static constexpr const char* kClass = "Class";
    static constexpr const char* kHeal = "Heal";
    static constexpr const char* kClassHeal = "Class Heal";
    static constexpr const char* kUpHeal = "Up Heal";
    static constexpr const char* kWaveHeal = "Wave Heal";
    static constexpr const char* kSpeed = "Speed";
    static constexpr const char* kSpeedAdd = "Speed Add";
    static constexpr const char* kFxName = "Fx Name";
    static constexpr const char* kFxUnit = "Fx Unit";
    static constexpr const char* kFxRName = "FxR Name";
    // The battle model: a scene-object attribute naming the prefab with the hero's controller.
    static constexpr const char* kModel = "Model";
    static constexpr const char* kDescription = "Description";

    // The hero's item detail id; 0: none.
    int32_t Id = 0;
    // The item detail of that id; none when the item asset has none. Owned by the item asset.
    const ItemDetail* Detail = nullptr;

    HeroDetail() = default;
    // ItemAsset::Find(detailId).
    explicit HeroDetail(int32_t detailId);
    // Id = the detail's own id, the same id HeroDetail(detailId) takes.
    explicit HeroDetail(const ItemDetail& detail);

    // The item detail's name, icon and UI template.
    std::string Name() const;
    SpriteRef Icon() const;
    TemplateRef UITemplate() const;
    // The battle model (kModel).
    TemplateRef Template() const;

    int32_t BaseAttk() const { return IntStat(kBaseAttk); }
    int32_t ClassAttk() const { return IntStat(kClassAttk); }
    int32_t UpAttk() const { return IntStat(kUpAttk); }
    int32_t Heal() const { return IntStat(kHeal); }
    int32_t ClassHeal() const { return IntStat(kClassHeal); }
    int32_t UpHeal() const { return IntStat(kUpHeal); }
    int32_t WaveHeal() const { return IntStat(kWaveHeal); }
    // The class a newly made card starts at; a card keeps its own copy.
    int32_t Class() const { return IntStat(kClass); }

    float BaseASPD() const { return FloatStat(kBaseASPD); }
    float ClassASPD() const { return FloatStat(kClassASPD); }
    float UpASPD() const { return FloatStat(kUpASPD); }
    float BaseFx() const { return FloatStat(kBaseFx); }
    float ClassFx() const { return FloatStat(kClassFx); }
    float UpFx() const { return FloatStat(kUpFx); }
    float BaseFxR() const { return FloatStat(kBaseFxR); }
    float ClassFxR() const { return FloatStat(kClassFxR); }
    float UpFxR() const { return FloatStat(kUpFxR); }
    float CritChance() const { return FloatStat(kCritChance); }
    float Speed() const { return FloatStat(kSpeed); }
    float SpeedAdd() const { return FloatStat(kSpeedAdd); }

    std::string FxName() const { return Text(kFxName); }
    std::string FxUnit() const { return Text(kFxUnit); }
    std::string FxRName() const { return Text(kFxRName); }
    std::string Description() const { return Text(kDescription); }

    // The definition's enumeration values; Front and Common when it has none.
    gatehold::TargetType TargetType() const;
    gatehold::Rarity Rarity() const;

    // Class c and level l start at 1; at class 1 and level 1 each gives its base value.
    // BaseAttk + ClassAttk*(c-1) + UpAttk*(l-1), exact in integers, converted to float last.
    float GetAttackDamage(int32_t heroClass, int32_t level) const;
    // BaseASPD + ClassASPD*(c-1) + UpASPD*(l-1) in float.
    float GetAttackSpeed(int32_t heroClass, int32_t level) const;
    // BaseFx + ClassFx*(c-1) + UpFx*(l-1) in float.
    float GetEffect(int32_t heroClass, int32_t level) const;
    // BaseFxR + ClassFxR*(c-1) + UpFxR*(l-1) in float.
    float GetEffectR(int32_t heroClass, int32_t level) const;
    // Heal + ClassHeal*(c-1) + UpHeal*(l-1), exact in 64 bits.
    int64_t GetHeal(int32_t heroClass, int32_t level) const;
    // float(UpAttk)*scale + float(BaseAttk + ClassAttk*(c-1)): a fractional level step.
    float GetAttackDamageTest(int32_t heroClass, float scale) const;

    // The text key of the definition's rarity.
    std::string GetRarityTerm() const;
    // "TXT_HERO_COMMON", "TXT_HERO_RARE", "TXT_HERO_UNIQUE", "TXT_HERO_LEGEND"; "" for any other
    // value.
    static std::string GetRarityTerm(gatehold::Rarity rarity);

private:
    int32_t IntStat(const char* key) const;
    float FloatStat(const char* key) const;
    std::string Text(const char* key) const;
};

}  // namespace gatehold
