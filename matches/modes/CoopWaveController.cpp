#include "matches/modes/CoopWaveController.h"

#include "battle/GameConfig.h"
#include "battle/mobs/HeroCoopMobData.h"

namespace gatehold {

std::optional<HeroData> CoopWaveController::GetHeroData(const MobGroupConfig& group, int32_t /*groupId*/) {
    HeroData hero(group.heroId, 1);
    // A group naming no hero definition sends nothing (the content check reports the row).
    if (!hero.Detail.Detail) return std::nullopt;
    hero.Star = group.star;
    return hero;
}

std::unique_ptr<HeroMobData> CoopWaveController::GetHeroMobData() { return std::make_unique<HeroCoopMobData>(); }

const std::vector<MiniBossConfig>& CoopWaveController::GetBossConfigs() {
    static const std::vector<MiniBossConfig> none;
    const GameConfig* config = GameConfig::Ins();
    return config ? config->pvpMode.miniBossConfigs : none;
}

}  // namespace gatehold
