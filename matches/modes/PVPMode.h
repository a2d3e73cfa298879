#pragma once
// The PVP mode: two boards side by side, each defending its own gate. Timed periods of waves;
// a board whose hearts run out loses. Each board's mobs are copies of the other's line-up.
#include <cstdint>

#include "battle/board/CharacterGate.h"
#include "matches/modes/BossFightMode.h"

namespace gatehold {

class PVPMode : public BossFightMode {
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

    bool PlayWithCoach = false;

    void Reset();
    void SetUp() override;
    std::unique_ptr<WaveController> CreateWaveController(CharacterController& board) override;

    // Hearts off the board, its gate's explosion, and a boss at the gate counts as gone.
    void OnModReachGate(CharacterController* board, MobController* mob) override;

protected:
    void OnCreated() override;
    // Each board fights its own copy of the boss: one board's leftovers never reach the other's.
    bool EachBoardOwnBossCopy() const override { return true; }
    float ResumeDelay() const override { return 0.5f; }
    const char* ModeName() const override { return "PVPMode"; }
};

}  // namespace gatehold
