#pragma once
// The PVP wave data: each group's mobs are copies of the hero at the group's place in this
// board's own line-up, which the OTHER board meets.
#include "battle/waves/WaveController.h"

namespace gatehold {

class PVPWaveController : public WaveController {
public:
    using WaveController::WaveController;

    // A copy of line-up hero `groupId` (from 1) as it stands now; none past the line-up.
    std::optional<HeroData> GetHeroData(const MobGroupConfig& group, int32_t groupId) override;
    std::unique_ptr<HeroMobData> GetHeroMobData() override { return std::make_unique<HeroMobData>(); }
    const std::vector<MiniBossConfig>& GetBossConfigs() override;
};

}  // namespace gatehold
