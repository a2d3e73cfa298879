#pragma once
// The PVP mode: two boards side by side, each defending its own gate. Timed periods of waves;
// a board whose hearts run out loses. Each board's mobs are copies of the other's line-up.
#include <map>

#include "battle/board/CharacterGate.h"
#include "battle/mobs/MobController.h"
#include "battle/waves/GameMode.h"

namespace gatehold {

class PVPMode : public GameMode {
    GATEHOLD_TYPE(PVPMode)
public:
    platform::ObjectRef<CharacterGate> mcGate;
    platform::ObjectRef<CharacterGate> opponentGate;

    template <class V>
    void Visit(V& v) {
        GameMode::Visit(v);
        v("mcGate", mcGate);
        v("opponentGate", opponentGate);
    }

    int32_t bossKilled = 0;
    bool KillingBoss = false;
    bool PlayWithCoach = false;
    int32_t BossLevel = 0;
    // Mobs the opponent board's heroes killed in this match (the local board counts its own).
    int32_t OpponentKillCount = 0;

    void Reset();
    void SetUp() override;
    std::unique_ptr<WaveController> CreateWaveController(CharacterController& board) override;
    void DoUpdate() override;
    void OnTimeOut() override;

    void OnModReachGate(CharacterController* board, MobController* mob);
    void OnCharacterKillMob(MobController* mob);
    void OnOpponentKillMob(MobController* mob);
    void UpdateBossKilled(MobController* mob);

protected:
    void OnCreated() override;
};

}  // namespace gatehold
