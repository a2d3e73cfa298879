/*
 * Moves the match from one phase handler to the next and passes frames, ticks and touches to the
 * current one. OnCreated registers the handlers before it asks for Stand, since SetPhase can enter
 * only a registered phase. Handlers call SetPhase themselves, even from their own OnEnter, so
 * calls to it can nest.
 */
#include "matches/phases/PhaseManager.h"

#include <stdexcept>

#include "battle/match/GameManager.h"
#include "battle/match/MatchTrace.h"
#include "framework/time/TickInterval.h"
#include "matches/phases/CoopEndPhase.h"
#include "matches/phases/CoopFindOpponentPhase.h"
#include "matches/phases/CoopModePhase.h"
#include "matches/phases/PVPEndPhase.h"
#include "matches/phases/PVPFindOponentPhase.h"
#include "matches/phases/PVPModePhase.h"
#include "matches/phases/StandbyPhase.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

void PhaseManager::OnCreated() {
    RegisterHandlers();
    SetPhase(Phase::Stand);
    if (auto* tick = gameObject().GetComponent<TickInterval>()) {
        // Clear drops whatever was subscribed before, which leaves the manager as the one listener
        // at this point.
        tick->onTick.Clear();
        tick->onTick.Add([this] { OnTick(); });
    }
}

void PhaseManager::RegisterHandlers() {
    AddPhaseHandler(std::make_unique<StandbyPhase>());
    AddPhaseHandler(std::make_unique<PVPModePhase>());
    AddPhaseHandler(std::make_unique<PVPFindOponentPhase>());
    AddPhaseHandler(std::make_unique<PVPEndPhase>());
    AddPhaseHandler(std::make_unique<CoopModePhase>());
    AddPhaseHandler(std::make_unique<CoopFindOpponentPhase>());
    AddPhaseHandler(std::make_unique<CoopEndPhase>());
}

void PhaseManager::AddPhaseHandler(std::unique_ptr<PhaseHandler> handler) {
    const Phase phase = handler->GetGamePhase();
    // map::emplace keeps the first entry of a key, so without this test a second handler would be
    // thrown away silently.
    if (gamePhases.count(phase))
        throw std::logic_error(std::string("PhaseManager: a second handler for phase ") + PhaseName(phase));
    handler->PhaseManager = this;
    handler->GameManager = gameObject().GetComponent<GameManager>();
    gamePhases.emplace(phase, std::move(handler));
}

Phase PhaseManager::CurrentPhase() const { return current_ ? current_->GetGamePhase() : Phase::Stand; }

void PhaseManager::SetPhase(Phase phase) {
    if (current_) current_->OnExit();
    auto it = gamePhases.find(phase);
    if (it == gamePhases.end()) {
        platform::Log::Error(std::string("PhaseManager: no handler for phase ") + PhaseName(phase));
        return;
    }
    // Set before OnEnter, which may call SetPhase again, as the PVP search does for a coach match.
    // The inner call then leaves the right handler and finishes first, and listeners are told
    // twice, both times with the inner phase current.
    current_ = it->second.get();
    if (MatchTrace::On()) MatchTrace::Line(std::string("phase ") + PhaseName(phase));
    current_->OnEnter();
    onPhaseChanged.Invoke();
}

void PhaseManager::Update() {
    // The whole-screen recogniser: the first finger's coming down and lifting.
    if (platform::Input::touchCount() > 0) {
        const platform::Touch touch = platform::Input::GetTouch(0);
        // `fingerDown_` pairs each lift with a touch-down seen before. It belongs to the manager,
        // so after a phase change in mid-touch the lift goes to the new handler.
        if (touch.phase == platform::TouchPhase::Began && !fingerDown_) {
            fingerDown_ = true;
            OnTouchDown();
        } else if ((touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled) && fingerDown_) {
            fingerDown_ = false;
            OnTouchUp();
        }
    }
    // `current_` is read after the touches, so a phase they started already gets this frame.
    if (current_ && current_->enabled) current_->Update();
}

void PhaseManager::OnTick() {
    if (current_ && current_->enabled) current_->OnTick();
}

void PhaseManager::OnTouchDown() {
    if (current_ && current_->enabled) current_->OnTouchDown();
}

void PhaseManager::OnTouchUp() {
    if (current_ && current_->enabled) current_->OnTouchUp();
}

}  // namespace gatehold
