/*
 * Derives a hero-shaped mob's speed and health from its hero, star and wave, with saturating
 * arithmetic for health so that late waves cannot overflow.
 */
#include "battle/mobs/HeroMobData.h"

#include "battle/GameConfig.h"
#include "platform/Math.h"

namespace gatehold {

using platform::math::AddSaturated;
using platform::math::MulSaturated;

void HeroMobData::CopyInto(HeroMobData& copy) const {
    copy.heroData = heroData.Clone();
    copy.wave = wave;
    copy.additionHeal = additionHeal;
    copy.additionSpeed = additionSpeed;
    copy.gold = gold;
}

std::unique_ptr<MobData> HeroMobData::Clone() const {
    auto copy = std::make_unique<HeroMobData>();
    CopyInto(*copy);
    return copy;
}

float HeroMobData::GetSpeed() const {
    // Wave 1 adds nothing; wave 4 adds SpeedAdd three times.
    return additionSpeed + heroData.Detail.Speed() + heroData.Detail.SpeedAdd() * static_cast<float>(wave - 1);
}

// Sums b in blocks of level, each weighted by its own multiplier: b = 2 * level + 3 gives level *
// s(0) + level * s(1) + 3 * s(2).
int64_t HeroMobData::HealBracket(int64_t b) {
    if (b <= 0) return b;
    const int64_t n = b / level;
    const int64_t r = b - level * n;
    // Past the table every block counts the same multiplier, taken from the mob's own block
    // count, not the block's index.
    const int64_t beyond = MulSaturated(2 * lastScale, n - 12);
    auto s = [&](int64_t k) -> int64_t { return k < static_cast<int64_t>(scales.size()) ? scales[static_cast<size_t>(k)] : beyond; };
    int64_t sum = 0;
    for (int64_t k = 0; k < n; ++k) {
        sum = AddSaturated(sum, MulSaturated(level, s(k)));
        // Already at the ceiling, so further blocks are skipped.
        if (sum == INT64_MAX) return sum;
    }
    return AddSaturated(sum, MulSaturated(r, s(n)));
}

int64_t HeroMobData::GetHeal() const {
    const int64_t a = heroData.Heal();
    // Wave 3 with star 2 gives 4; each extra star counts like one more wave.
    const int64_t b = static_cast<int64_t>(wave) + heroData.Star - 1;
    const GameConfig* config = GameConfig::Ins();
    const int64_t deltaHP = config ? config->dealHeal : 100;
    return AddSaturated(MulSaturated(a, HealBracket(b)), deltaHP);
}

}  // namespace gatehold
