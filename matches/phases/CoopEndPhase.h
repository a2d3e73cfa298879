#pragma once
// A phase of the Coop match; the Coop flow fills it with its own work.
#include "matches/phases/PhaseHandler.h"

namespace gatehold {

class CoopEndPhase : public PhaseHandler {
public:
    Phase GetGamePhase() const override { return Phase::CoopEnd; }
};

}  // namespace gatehold
