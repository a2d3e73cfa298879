#pragma once
// One board's wave driver: the mob data of each group of the current wave, and the spawning of
// mobs and mini-bosses on its board. A mode subclass says what the groups' mobs are made of.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/GameConfigRows.h"
#include "battle/HeroData.h"
#include "battle/mobs/HeroMobData.h"

namespace gatehold {

class CharacterController;
class GameMode;
class MobController;

class WaveController {
public:
    explicit WaveController(CharacterController& board) : Character(&board) {}
    virtual ~WaveController() = default;

    // The current group's data; none when this board has nothing to send for it.
    HeroMobData* CurrentMobData = nullptr;
    // One entry per group number used in the match.
    std::map<int32_t, std::unique_ptr<HeroMobData>> CurrentMobGroup;
    int32_t BossID = 1;
    int32_t GroupSize = 0;
    float MiniBossHealMultiply = 0;
    CharacterController* Character;

    // What the group's mobs are made of; none when the board cannot say (a line-up shorter than
    // the wave's groups), and then the group sends nothing.
    virtual std::optional<HeroData> GetHeroData(const MobGroupConfig& group, int32_t groupId) = 0;
    virtual std::unique_ptr<HeroMobData> GetHeroMobData() = 0;
    virtual const std::vector<MiniBossConfig>& GetBossConfigs() = 0;

    void UpdateWave(const GameMode& mode, int32_t wave);
    void SetCurrentGroup(int32_t groupId);
    // Spawns on this board; none when there is no data or the board refused it.
    MobController* SpawnHeroMob(HeroMobData* data);
    MobController* SpawnMiniBoss(const GameMode& mode);

private:
    // Group numbers whose data is ready for the current wave.
    std::vector<bool> ready_;
};

}  // namespace gatehold
