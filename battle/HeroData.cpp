/*
 * Builds the in-match state of a hero, and prices and applies its level-ups. FromSample and Clone
 * share one private constructor and differ only in the star they pass, so the buffs fall back to
 * their defaults in both. The tuning asset is looked up on each call; without it no level can be
 * gained and the cost is 0.
 */
#include "battle/HeroData.h"

#include <limits>

#include "battle/GameConfig.h"
#include "framework/items/Hero.h"

namespace gatehold {

// Detail has to stay declared before TargetType: members are initialised in declaration order, and
// TargetType is read from Detail.
HeroData::HeroData(const Hero& card)
    : Detail(card.DetailId()), TargetType(Detail.TargetType()), Class(card.Class()) {}

HeroData::HeroData(int32_t heroDetailId, int32_t heroClass)
    : Detail(heroDetailId), TargetType(Detail.TargetType()), Class(heroClass) {}

HeroData::HeroData(const HeroData& other, int32_t star)
    : Detail(other.Detail), TargetType(other.TargetType), Star(star), Level(other.Level), Class(other.Class) {}

HeroData HeroData::FromSample(const HeroData& sample) { return HeroData(sample, 1); }

HeroData HeroData::Clone() const { return HeroData(*this, Star); }

int32_t HeroData::MaxLevel() const {
    const GameConfig* config = GameConfig::Ins();
    if (!config) return 0;
    const size_t rows = config->heroLevels.size();
    return rows > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                           : static_cast<int32_t>(rows);
}

int32_t HeroData::LevelUpCost() const {
    const GameConfig* config = GameConfig::Ins();
    if (!config) return 0;
    // At the largest level there is no next row: asking for that same level lands past the
    // table, as any level without a row does.
    const int32_t next = Level < std::numeric_limits<int32_t>::max() ? Level + 1 : Level;
    return config->FindLevelUpCost(next).value_or(0);
}

void HeroData::LevelUp() {
    if (Level < MaxLevel()) ++Level;
}

}  // namespace gatehold
