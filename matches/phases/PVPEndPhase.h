#pragma once
// The end of a PVP match: the loser's gate explodes, and three seconds later the menu state and
// the results view "Endgame".
#include "matches/phases/PhaseHandler.h"

namespace gatehold {

class PVPMode;

class PVPEndPhase : public PhaseHandler {
public:
    PVPMode* pvpMode = nullptr;
    bool IsWin = false;

    Phase GetGamePhase() const override { return Phase::PVPEnd; }
    void OnEnter() override;
    void OnExit() override;

private:
    int64_t visit_ = 0;
};

}  // namespace gatehold
