#pragma once
// The menu state: nothing reaches any match logic.
#include "matches/phases/PhaseHandler.h"

namespace gatehold {

class StandbyPhase : public PhaseHandler {
public:
    Phase GetGamePhase() const override { return Phase::Stand; }
};

}  // namespace gatehold
