#include "matches/phases/PVPModePhase.h"

#include "battle/GameConfig.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "battle/views/IngameView.h"
#include "framework/data/BasicUserData.h"
#include "matches/modes/PVPMode.h"
#include "services/analytics/TrackingController.h"
#include "services/analytics/TrackingManager.h"

namespace gatehold {

void PVPModePhase::OnEnter() {
    enabled = false;
    GameMode = GameManager ? GameManager->pvpMode.Get() : nullptr;
    if (!GameMode) return;
    IngameView::Show(Phase::PVPPlay);
    TrackingManager::mode = "Battle";
    const int64_t visit = ++visit_;
    GameMode->RandomBoss(0.2f, [this, visit] {
        if (visit != visit_ || !GameMode) return;
        GameMode->SetUp();
        GameManager->Executer.Delay(1.0, [this, visit] {
            if (visit != visit_ || !GameMode) return;
            enabled = true;
            const GameConfig* config = GameConfig::Ins();
            GameMode->SetDuration(static_cast<float>(config ? config->pvpTime : 120));
            GameMode->StartGame();
            // Counted in memory only: the next save of the block writes it.
            if (BasicUserData* basic = BasicUserData::Ins()) ++basic->matchNum;
            TrackingController::TrackingStatusMatch("Start");
        });
    });
}

void PVPModePhase::Update() {
    if (GameMode) GameMode->DoUpdate();
}

void PVPModePhase::OnTick() { GameBroker::Notify(GameBroker::Scope::Time); }

void PVPModePhase::OnExit() {
    ++visit_;
    if (GameMode) GameMode->StopGame();
}

}  // namespace gatehold
