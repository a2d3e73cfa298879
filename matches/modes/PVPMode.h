#pragma once
// The PVP mode: two boards side by side, each defending its own gate. Timed periods of waves;
// a board whose hearts run out loses. Each board's mobs are copies of the other's line-up.
#include <map>

#include "battle/board/CharacterGate.h"
#include "battle/bosses/BossData.h"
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

    // One boss data per boss kind met in this match: the kind's row and the round it was last
    // fought at. Each board fights a copy of it, so what one board adds to its boss (the health of
    // its leftover mobs) never reaches the other board's boss or a later round.
    std::map<int32_t, BossData> bossMap;
    // Bosses gone (killed or at a gate) in the running boss fight.
    int32_t bossKilled = 0;
    bool KillingBoss = false;
    bool PlayWithCoach = false;
    // Boss fights so far in this match; the round of the next boss.
    int32_t BossLevel = 0;
    // Mobs the opponent board's heroes killed in this match (the local board counts its own).
    int32_t OpponentKillCount = 0;

    void Reset();
    void SetUp() override;
    std::unique_ptr<WaveController> CreateWaveController(CharacterController& board) override;
    void DoUpdate() override;
    void StopGame() override;
    void OnTimeOut() override;

    void OnModReachGate(CharacterController* board, MobController* mob);
    void OnCharacterKillMob(MobController* mob);
    void OnOpponentKillMob(MobController* mob);
    // A kill during a boss fight, or a boss at a gate: counts a boss gone, then ends the fight
    // when no mob is left on either board.
    void UpdateBossKilled(MobController* mob);
    // Ends the running boss fight once neither board has a mob left (its boss, or an egg it laid),
    // however the last one left; then the next boss is drawn and the next period begins.
    void CheckBossFightOver();

protected:
    void OnCreated() override;

private:
    // Pulls both boards' mobs back and, 1.5 s later, starts the boss fight.
    void StartBossFight();
    void EndBossFight();
    // Bumped by every set-up and stop: a delayed step of an earlier match or fight does nothing.
    int64_t generation_ = 0;
};

}  // namespace gatehold
