/*
 * Reads a hero's numbers, texts and model out of its item detail and turns card class and level
 * into stat values. The stat getters go through IntStat and FloatStat, which look the key up on
 * each call and answer a missing detail or key with 0. Integer stats are combined in LinearInt and
 * fractional ones in Linear, the same formula in different arithmetic.
 */
#include "battle/HeroDetail.h"

#include <limits>

#include "framework/items/ItemAsset.h"

namespace gatehold {

namespace {

// Integers are widened before any arithmetic, so no step wraps whatever the content or a
// recorded match holds; every result that fits 32 bits is what 32-bit arithmetic would give.
int64_t Steps(int32_t value) { return static_cast<int64_t>(value) - 1; }

// base + classStep*(c-1) + levelStep*(l-1). A product of a 32-bit value and a widened step always
// fits 64 bits; only the sums can leave them, and those saturate.
int64_t LinearInt(int32_t base, int32_t classStep, int32_t levelStep, int32_t heroClass, int32_t level) {
    // With base 100, steps 10 and 5, class 3 and level 4, the terms are 10 * 2 and 5 * 3, giving
    // 135. A class or level of 0 counts as one step below the base.
    const int64_t terms[] = {classStep * Steps(heroClass), levelStep * Steps(level)};
    int64_t sum = base;
    // A term stays near 2^62 at most, so only the second addition can overflow, and only when both
    // operands share a sign. The sign of the term therefore tells which limit was passed.
    for (int64_t term : terms)
        if (__builtin_add_overflow(sum, term, &sum))
            return term > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

float Linear(float base, float classStep, float levelStep, int32_t heroClass, int32_t level) {
    return base + classStep * static_cast<float>(Steps(heroClass)) + levelStep * static_cast<float>(Steps(level));
}

}  // namespace

// The id is kept even when no detail is found, so the handle still says which hero was asked for.
HeroDetail::HeroDetail(int32_t detailId) : Id(detailId) {
    const ItemAsset* asset = ItemAsset::Ins();
    Detail = asset ? asset->Find(detailId) : nullptr;
}

// Keeps a pointer to the caller's detail, which must outlive this handle.
HeroDetail::HeroDetail(const ItemDetail& detail) : Id(detail.id), Detail(&detail) {}

std::string HeroDetail::Name() const { return Detail ? Detail->name : std::string(); }

SpriteRef HeroDetail::Icon() const { return Detail ? Detail->icon : SpriteRef(); }

TemplateRef HeroDetail::UITemplate() const { return Detail ? Detail->uiTemplate : TemplateRef(); }

TemplateRef HeroDetail::Template() const {
    const AttributeDetail* attribute = Detail ? Detail->Attr(kModel) : nullptr;
    return attribute ? attribute->value.AsTemplate() : TemplateRef();
}

gatehold::TargetType HeroDetail::TargetType() const {
    return Detail ? Detail->Type<gatehold::TargetType>() : gatehold::TargetType::Front;
}

gatehold::Rarity HeroDetail::Rarity() const { return Detail ? Detail->Type<gatehold::Rarity>() : gatehold::Rarity::Common; }

float HeroDetail::GetAttackDamage(int32_t heroClass, int32_t level) const {
    return static_cast<float>(LinearInt(BaseAttk(), ClassAttk(), UpAttk(), heroClass, level));
}

float HeroDetail::GetAttackSpeed(int32_t heroClass, int32_t level) const {
    return Linear(BaseASPD(), ClassASPD(), UpASPD(), heroClass, level);
}

float HeroDetail::GetEffect(int32_t heroClass, int32_t level) const {
    return Linear(BaseFx(), ClassFx(), UpFx(), heroClass, level);
}

float HeroDetail::GetEffectR(int32_t heroClass, int32_t level) const {
    return Linear(BaseFxR(), ClassFxR(), UpFxR(), heroClass, level);
}

int64_t HeroDetail::GetHeal(int32_t heroClass, int32_t level) const {
    return LinearInt(Heal(), ClassHeal(), UpHeal(), heroClass, level);
}

float HeroDetail::GetAttackDamageTest(int32_t heroClass, float scale) const {
    // Level 1 and a level step of 0 leave just base and class. The level part then comes from
    // scale alone: UpAttk 8 at scale 2.5 adds 20.
    const int64_t atClass = LinearInt(BaseAttk(), ClassAttk(), 0, heroClass, 1);
    return static_cast<float>(UpAttk()) * scale + static_cast<float>(atClass);
}

std::string HeroDetail::GetRarityTerm() const { return GetRarityTerm(Rarity()); }

std::string HeroDetail::GetRarityTerm(gatehold::Rarity rarity) {
    switch (rarity) {
        case gatehold::Rarity::Common: return "TXT_HERO_COMMON";
        case gatehold::Rarity::Rare: return "TXT_HERO_RARE";
        case gatehold::Rarity::Unique: return "TXT_HERO_UNIQUE";
        case gatehold::Rarity::Legend: return "TXT_HERO_LEGEND";
    }
    // Reached by a number cast to Rarity that matches no member.
    return std::string();
}

int32_t HeroDetail::IntStat(const char* key) const {
    const StatDetail* stat = Detail ? Detail->Stat(key) : nullptr;
    return stat ? stat->value.ToInt() : 0;
}

float HeroDetail::FloatStat(const char* key) const {
    const StatDetail* stat = Detail ? Detail->Stat(key) : nullptr;
    return stat ? stat->value.ToFloat() : 0.0f;
}

std::string HeroDetail::Text(const char* key) const {
    const AttributeDetail* attribute = Detail ? Detail->Attr(key) : nullptr;
    return attribute ? attribute->value.AsString() : std::string();
}

}  // namespace gatehold
