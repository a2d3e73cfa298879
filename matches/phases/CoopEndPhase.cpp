/*
 * Closes a Coop match: entry sets off the gate effects and a real-time wait for the menu, and exit
 * shows the results.
 */
#include "matches/phases/CoopEndPhase.h"

#include "battle/match/GameManager.h"
#include "matches/modes/CoopMode.h"
#include "matches/phases/PhaseManager.h"
#include "presentation/views/ViewManager.h"

namespace gatehold {

void CoopEndPhase::OnEnter() {
    coopMode = GameManager ? GameManager->coopMode.Get() : nullptr;
    if (coopMode) coopMode->PlayExplose();
    if (!GameManager) return;
    // A wait left over from an earlier visit finds another number in visit_ and cannot cut a later
    // visit short.
    const int64_t visit = ++visit_;
    GameManager->Executer.DelayRealtime(3.0, [this, visit] {
        if (visit == visit_ && PhaseManager->CurrentPhase() == Phase::CoopEnd) PhaseManager->SetPhase(Phase::Stand);
    });
}

void CoopEndPhase::OnExit() {
    ++visit_;
    // Looked up again: the mode taken on entry may have gone with its scene since.
    const CoopMode* mode = GameManager ? GameManager->coopMode.Get() : nullptr;
    // With no mode left, the results view still opens, showing 0 points and wave 0.
    const int32_t cardPoint = mode ? mode->CardPoint : 0;
    const int32_t wave = mode ? mode->CurrentWave : 0;
    if (ViewManager::Exists())
        if (ViewManager* views = ViewManager::Ins()) views->ShowWithParams(kResultsView, {cardPoint, wave});
}

}  // namespace gatehold
