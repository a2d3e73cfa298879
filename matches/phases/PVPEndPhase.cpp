/*
 * Ends a PVP match: entry reads the result, blows up the loser's gate and schedules the return to
 * Stand. The results view is asked for in OnExit, so it does not depend on which way the phase is
 * left.
 */
#include "matches/phases/PVPEndPhase.h"

#include "battle/match/GameManager.h"
#include "battle/board/CharacterController.h"
#include "matches/modes/PVPMode.h"
#include "matches/results/EndgameView.h"
#include "matches/phases/PhaseManager.h"
#include "presentation/views/ViewManager.h"

namespace gatehold {

void PVPEndPhase::OnEnter() {
    pvpMode = GameManager ? GameManager->pvpMode.Get() : nullptr;
    IsWin = GameManager && GameManager->IsWin;
    if (pvpMode) {
        CharacterGate* loser = IsWin ? pvpMode->opponentGate.Get() : pvpMode->mcGate.Get();
        if (loser) loser->PlayExplose();
    }
    if (!GameManager) return;
    const int64_t visit = ++visit_;
    // `visit_` goes up on entry and on exit, so a call from an earlier visit does nothing: made at
    // 1, it finds 3 after leaving and entering again.
    GameManager->Executer.DelayRealtime(3.0, [this, visit] {
        if (visit == visit_ && PhaseManager->CurrentPhase() == Phase::PVPEnd) PhaseManager->SetPhase(Phase::Stand);
    });
}

void PVPEndPhase::OnExit() {
    ++visit_;
    // Looked up again: the mode taken on entry may have gone with its scene since.
    const PVPMode* mode = GameManager ? GameManager->pvpMode.Get() : nullptr;
    const CharacterController* opponent = mode ? mode->opponent.Get() : nullptr;
    const int32_t opponentTrophy = opponent ? opponent->Trophy : 0;
    if (ViewManager::Exists())
        if (ViewManager* views = ViewManager::Ins()) views->ShowWithParams(EndgameView::kName, {IsWin, opponentTrophy});
}

}  // namespace gatehold
