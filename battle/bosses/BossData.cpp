/*
 * Builds a boss's mob data from its config row and works out its health for the round.
 */
#include "battle/bosses/BossData.h"

#include "platform/Math.h"

namespace gatehold {

BossData::BossData(const gatehold::BossConfig& config) : bossConfig(config) {
    isBoss = true;
    gold = config.gold;
    damage = kGateDamage;
}

std::unique_ptr<MobData> BossData::Clone() const {
    auto copy = std::make_unique<BossData>(bossConfig);
    copy->wave = wave;
    copy->additionHeal = additionHeal;
    // The constructor put the row's gold here, so the current value is copied over it.
    copy->gold = gold;
    return copy;
}

int64_t BossData::GetHeal() const {
    // Round 1 adds nothing; with multiply 0.5, baseHeal 1000 and wave 3 the growth is 1000.
    const float growth = bossConfig.multiply * static_cast<float>(bossConfig.baseHeal) * static_cast<float>(wave - 1);
    const int64_t grown = platform::math::RoundToInt64(static_cast<double>(growth));
    return platform::math::AddSaturated(platform::math::AddSaturated(additionHeal, bossConfig.baseHeal), grown);
}

}  // namespace gatehold
