#include "matches/phases/CoopModePhase.h"

#include "battle/GameConfig.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "battle/views/IngameView.h"
#include "framework/data/BasicUserData.h"
#include "framework/data/UserSaveData.h"
#include "matches/modes/CoopMode.h"
#include "services/analytics/TrackingManager.h"

namespace gatehold {

void CoopModePhase::OnEnter() {
    // Spent as the match starts and written at once: leaving the run mid-match gives no play back.
    if (UserSaveData* save = UserSaveData::Ins()) {
        save->UpdateCoopPlayTime();
        save->Save();
    }
    enabled = false;
    GameMode = GameManager ? GameManager->coopMode.Get() : nullptr;
    if (!GameMode) return;
    IngameView::Show(Phase::CoopPlay);
    TrackingManager::mode = "Dual";
    const int64_t visit = ++visit_;
    GameMode->RandomBoss(0.2f, [this, visit] {
        if (visit != visit_ || !GameMode) return;
        GameMode->SetUp();
        GameManager->Executer.Delay(1.0, [this, visit] {
            if (visit != visit_ || !GameMode) return;
            enabled = true;
            const GameConfig* config = GameConfig::Ins();
            GameMode->SetDuration(static_cast<float>(config ? config->coopTime : 120));
            GameMode->StartGame();
            // Counted in memory only: the next save of the block writes it.
            if (BasicUserData* basic = BasicUserData::Ins()) ++basic->matchNum;
        });
    });
}

void CoopModePhase::Update() {
    if (GameMode) GameMode->DoUpdate();
}

void CoopModePhase::OnTick() { GameBroker::Notify(GameBroker::Scope::Time); }

void CoopModePhase::OnExit() {
    ++visit_;
    if (GameMode) GameMode->StopGame();
}

}  // namespace gatehold
