#pragma once
// The Coop wave data: each group's mobs are the group's configured hero at class 1 and the
// group's star, with the health the Coop mode gives before each spawn.
#include "battle/waves/WaveController.h"

namespace gatehold {

class CoopWaveController : public WaveController {
public:
    using WaveController::WaveController;

    std::optional<HeroData> GetHeroData(const MobGroupConfig& group, int32_t groupId) override;
    std::unique_ptr<HeroMobData> GetHeroMobData() override;
    const std::vector<MiniBossConfig>& GetBossConfigs() override;
};

}  // namespace gatehold
