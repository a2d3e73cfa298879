#include "matches/modes/CoopWaveController.h"

#include "battle/GameConfig.h"

namespace gatehold {

std::optional<HeroData> CoopWaveController::GetHeroData(const MobGroupConfig& /*group*/, int32_t /*groupId*/) { return std::nullopt; }

std::unique_ptr<HeroMobData> CoopWaveController::GetHeroMobData() { return std::make_unique<HeroMobData>(); }

const std::vector<MiniBossConfig>& CoopWaveController::GetBossConfigs() {
    static const std::vector<MiniBossConfig> none;
    const GameConfig* config = GameConfig::Ins();
    return config ? config->pvpMode.miniBossConfigs : none;
}

}  // namespace gatehold
