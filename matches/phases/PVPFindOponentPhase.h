#pragma once
// The opponent search of a PVP match. The cloud search and the recorded opponents come with
// their own work; until then every match is played against the coach, who plays the player's
// own deck, and the phase moves on to play at once.
#include "matches/phases/PhaseHandler.h"

namespace gatehold {

class PVPFindOponentPhase : public PhaseHandler {
public:
    Phase GetGamePhase() const override { return Phase::PVPFindOpponent; }
    void OnEnter() override;
};

}  // namespace gatehold
