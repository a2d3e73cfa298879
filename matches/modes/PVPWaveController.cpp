/*
 * Supplies the PVP waves with clones of the board's own line-up heroes and with the mini bosses of
 * the PVP settings.
 */
#include "matches/modes/PVPWaveController.h"

#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"

namespace gatehold {

std::optional<HeroData> PVPWaveController::GetHeroData(const MobGroupConfig& /*group*/, int32_t groupId) {
    const auto& heros = Character->LineUpFormation.heros;
    // Group 1 takes heros[0]; in a line-up of five, groups 0 and 6 are refused before indexing,
    // and an empty place gives nothing.
    if (groupId < 1 || static_cast<size_t>(groupId) > heros.size() || !heros[static_cast<size_t>(groupId - 1)])
        return std::nullopt;
    return heros[static_cast<size_t>(groupId - 1)]->Clone();
}

const std::vector<MiniBossConfig>& PVPWaveController::GetBossConfigs() {
    static const std::vector<MiniBossConfig> none;
    const GameConfig* config = GameConfig::Ins();
    return config ? config->pvpMode.miniBossConfigs : none;
}

}  // namespace gatehold
