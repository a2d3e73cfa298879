/*
 * Takes a match from entry to its first period through two chained callbacks. OnEnter takes the
 * mode and asks for a boss draw; its callback sets the mode up, and a second later the phase is
 * enabled and the game started. Both callbacks compare their visit number with visit_, so leaving
 * the phase early breaks the chain.
 */
#include "matches/phases/MatchPlayPhase.h"

#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "battle/views/IngameView.h"
#include "battle/waves/GameMode.h"
#include "framework/data/BasicUserData.h"
#include "services/ads/NativeAds.h"
#include "services/analytics/TrackingManager.h"

namespace gatehold {

void MatchPlayPhase::OnEnter() {
    OnMatchEnter();
    enabled = false;
    mode_ = TakeMode();
    // With no mode the phase stays disabled, and Update and OnExit pass over the null pointer.
    if (!mode_) return;
    IngameView::Show(GetGamePhase());
    TrackingManager::mode = AnalyticsMode();
    const int64_t visit = ++visit_;
    mode_->RandomBoss(0.2f, [this, visit] {
        if (visit != visit_ || !mode_) return;
        mode_->SetUp();
        GameManager->Executer.Delay(1.0, [this, visit] {
            if (visit != visit_ || !mode_) return;
            enabled = true;
            mode_->SetDuration(PeriodSeconds());
            mode_->StartGame();
            // Counted in memory only: the next save of the block writes it.
            if (BasicUserData* basic = BasicUserData::Ins()) ++basic->matchNum;
            OnPlayStarted();
            NativeAds::ResetAdsCounterOnNewMatch();
        });
    });
}

void MatchPlayPhase::Update() {
    if (mode_) mode_->DoUpdate();
}

void MatchPlayPhase::OnTick() { GameBroker::Notify(GameBroker::Scope::Time); }

void MatchPlayPhase::OnExit() {
    // Bumped before the game is stopped, so a pending set-up or start cannot revive the match
    // afterwards.
    ++visit_;
    if (mode_) mode_->StopGame();
}

}  // namespace gatehold
