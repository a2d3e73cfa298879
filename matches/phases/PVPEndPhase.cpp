#include "matches/phases/PVPEndPhase.h"

#include "battle/match/GameManager.h"
#include "matches/modes/PVPMode.h"
#include "matches/phases/PhaseManager.h"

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
    GameManager->Executer.DelayRealtime(3.0, [this, visit] {
        if (visit == visit_ && PhaseManager->CurrentPhase() == Phase::PVPEnd) PhaseManager->SetPhase(Phase::Stand);
    });
}

void PVPEndPhase::OnExit() {
    ++visit_;
    // The results view ("Endgame", with IsWin and the opponent's trophies) comes with the
    // match results.
}

}  // namespace gatehold
