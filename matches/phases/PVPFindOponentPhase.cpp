#include "matches/phases/PVPFindOponentPhase.h"

#include "battle/board/CharacterController.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchTrace.h"
#include "matches/modes/PVPMode.h"
#include "matches/phases/PhaseManager.h"

namespace gatehold {

void PVPFindOponentPhase::OnEnter() {
    PVPMode* mode = GameManager ? GameManager->pvpMode.Get() : nullptr;
    if (!mode) return;
    mode->Reset();
    mode->PlayWithCoach = false;
    if (CharacterController* opponent = mode->opponent.Get()) {
        opponent->Trophy = 0;
        opponent->PlayerName = "Coach";
        if (MatchTrace::On()) MatchTrace::Line("opponent: Coach");
    }
    GameBroker::Notify(GameBroker::Scope::Opponent);
    PhaseManager->SetPhase(Phase::PVPPlay);
}

}  // namespace gatehold
