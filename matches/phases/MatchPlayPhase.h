#pragma once
// The play of a match, in either mode: the boss draw with frames held back, the mode's set-up,
// then one second later the first timed period; every frame the mode's step, every tick the HUD
// clock. A mode's phase says which mode it plays, how long a period lasts and what it adds as the
// match is entered and as play begins.
#include <cstdint>

#include "matches/phases/PhaseHandler.h"

namespace gatehold {

class GameMode;

class MatchPlayPhase : public PhaseHandler {
public:
    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    void OnTick() override;

protected:
    // The mode this phase plays, looked up afresh at every entry; none: nothing is played.
    virtual gatehold::GameMode* TakeMode() = 0;
    // The match kind the analytics events of this match carry.
    virtual const char* AnalyticsMode() const = 0;
    virtual float PeriodSeconds() const = 0;
    // Before anything else on entry, with or without a mode.
    virtual void OnMatchEnter() {}
    // Once the first period runs and the match is counted; the per-match ad counters clear just
    // after it.
    virtual void OnPlayStarted() {}

private:
    gatehold::GameMode* mode_ = nullptr;
    // Bumped on every entry and exit, so that a delayed step of a visit that ended does nothing.
    int64_t visit_ = 0;
};

}  // namespace gatehold
