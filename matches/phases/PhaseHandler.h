#pragma once
// The base of every match phase: a plain object that the phase manager keeps for the whole run
// (a handler re-entered later still holds what it stored, and resets what it needs on entry).
#include "matches/phases/Phase.h"

namespace gatehold {

class GameManager;
class PhaseManager;

class PhaseHandler {
public:
    virtual ~PhaseHandler() = default;

    gatehold::PhaseManager* PhaseManager = nullptr;
    gatehold::GameManager* GameManager = nullptr;
    // Between a touch-down and the following touch-up passed to this handler.
    bool touchDown = false;
    // While false the manager passes no frames, ticks or touches to this handler.
    bool enabled = true;

    virtual Phase GetGamePhase() const = 0;
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void Update() {}
    virtual void OnTick() {}
    virtual void OnTouchDown() { touchDown = true; }
    virtual void OnTouchUp() { touchDown = false; }
};

}  // namespace gatehold
