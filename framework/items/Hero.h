#pragma once
// An owned hero card. Its card class and other own values are saved in the item's stats; every
// other number of the hero is its definition's (HeroDetail), read at the card's own class.
// It saves nothing beyond the item's members, but is saved under its own class name.
#include <cstdint>
#include <string>

#include "battle/HeroDetail.h"
#include "battle/Rarity.h"
#include "battle/TargetType.h"
#include "framework/items/Item.h"
#include "framework/util/SpriteRef.h"
#include "framework/util/TemplateRef.h"

namespace gatehold {

class Hero : public Item {
public:
    GATEHOLD_SAVE_CLASS(Hero)

    static constexpr const char* kBaseAttk = gatehold::HeroDetail::kBaseAttk;
    static constexpr const char* kClassAttk = gatehold::HeroDetail::kClassAttk;
    static constexpr const char* kUpAttk = gatehold::HeroDetail::kUpAttk;
    static constexpr const char* kBaseASPD = gatehold::HeroDetail::kBaseASPD;
    static constexpr const char* kClassASPD = gatehold::HeroDetail::kClassASPD;
    static constexpr const char* kUpASPD = gatehold::HeroDetail::kUpASPD;
    static constexpr const char* kBaseFx = gatehold::HeroDetail::kBaseFx;
    static constexpr const char* kClassFx = gatehold::HeroDetail::kClassFx;
    static constexpr const char* kUpFx = gatehold::HeroDetail::kUpFx;
    static constexpr const char* kBaseFxR = gatehold::HeroDetail::kBaseFxR;
    static constexpr const char* kClassFxR = gatehold::HeroDetail::kClassFxR;
    static constexpr const char* kUpFxR = gatehold::HeroDetail::kUpFxR;
    static constexpr const char* kCritChance = gatehold::HeroDetail::kCritChance;
    static constexpr const char* kClass = gatehold::HeroDetail::kClass;
    static constexpr const char* kHeal = gatehold::HeroDetail::kHeal;
    static constexpr const char* kClassHeal = gatehold::HeroDetail::kClassHeal;
    static constexpr const char* kUpHeal = gatehold::HeroDetail::kUpHeal;
    static constexpr const char* kWaveHeal = gatehold::HeroDetail::kWaveHeal;
    static constexpr const char* kSpeed = gatehold::HeroDetail::kSpeed;
    static constexpr const char* kSpeedAdd = gatehold::HeroDetail::kSpeedAdd;
    static constexpr const char* kFxName = gatehold::HeroDetail::kFxName;
    static constexpr const char* kFxUnit = gatehold::HeroDetail::kFxUnit;
    static constexpr const char* kFxRName = gatehold::HeroDetail::kFxRName;
    static constexpr const char* kModel = gatehold::HeroDetail::kModel;
    static constexpr const char* kDescription = gatehold::HeroDetail::kDescription;

    Hero() = default;

    // Also forgets the definition handle, so a card given another detail never answers with the
    // old one.
    void Init(const ItemDetail& detail) override;

    // The card's definition handle, made from detailId when there is none yet, when detailId
    // has changed since, or when the last lookup found no detail.
    const gatehold::HeroDetail& HeroDetail() const;

    // The card's own "Class". A card that lacks one (saved before its kind marked the class
    // savable) is at its definition's class, the class it would have been made with.
    // InvalidCastError when the card's value is a float.
    int32_t Class() const;
    // Item::SetStat: marks the inventory dirty and notifies the card's detail id.
    void SetClass(int32_t value);

    std::string Name() const { return HeroDetail().Name(); }
    SpriteRef Icon() const { return HeroDetail().Icon(); }
    TemplateRef Template() const { return HeroDetail().Template(); }
    std::string Description() const { return HeroDetail().Description(); }
    std::string FxName() const { return HeroDetail().FxName(); }
    std::string FxUnit() const { return HeroDetail().FxUnit(); }
    std::string FxRName() const { return HeroDetail().FxRName(); }
    gatehold::TargetType TargetType() const { return HeroDetail().TargetType(); }
    gatehold::Rarity Rarity() const { return HeroDetail().Rarity(); }

    // The definition's stats, not the card's.
    int32_t BaseAttk() const { return HeroDetail().BaseAttk(); }
    int32_t ClassAttk() const { return HeroDetail().ClassAttk(); }
    int32_t UpAttk() const { return HeroDetail().UpAttk(); }
    float BaseASPD() const { return HeroDetail().BaseASPD(); }
    float ClassASPD() const { return HeroDetail().ClassASPD(); }
    float UpASPD() const { return HeroDetail().UpASPD(); }
    float BaseFx() const { return HeroDetail().BaseFx(); }
    float ClassFx() const { return HeroDetail().ClassFx(); }
    float UpFx() const { return HeroDetail().UpFx(); }
    float BaseFxR() const { return HeroDetail().BaseFxR(); }
    float ClassFxR() const { return HeroDetail().ClassFxR(); }
    float UpFxR() const { return HeroDetail().UpFxR(); }
    float CritChance() const { return HeroDetail().CritChance(); }
    int32_t Heal() const { return HeroDetail().Heal(); }
    int32_t ClassHeal() const { return HeroDetail().ClassHeal(); }
    int32_t UpHeal() const { return HeroDetail().UpHeal(); }
    int32_t WaveHeal() const { return HeroDetail().WaveHeal(); }
    float Speed() const { return HeroDetail().Speed(); }
    float SpeedAdd() const { return HeroDetail().SpeedAdd(); }

    // The definition's formulas at the card's own Class and the given in-match level.
    float GetAttackDamage(int32_t level) const { return HeroDetail().GetAttackDamage(Class(), level); }
    float GetAttackSpeed(int32_t level) const { return HeroDetail().GetAttackSpeed(Class(), level); }
    float GetEffect(int32_t level) const { return HeroDetail().GetEffect(Class(), level); }
    float GetEffectR(int32_t level) const { return HeroDetail().GetEffectR(Class(), level); }
    double GetHeal(int32_t level) const { return static_cast<double>(HeroDetail().GetHeal(Class(), level)); }

    template <class V>
    void Visit(V& v) {
        Item::Visit(v);
    }

private:
    // Not saved.
    mutable gatehold::HeroDetail heroDetail_;
};

}  // namespace gatehold
