#pragma once
// The end of a Coop match: the common gate explodes, and three seconds later the menu state and
// the Coop results view "EndCoop" with the card points earned and the wave reached.
#include <cstdint>

#include "matches/phases/PhaseHandler.h"

namespace gatehold {

class CoopMode;

class CoopEndPhase : public PhaseHandler {
public:
    static constexpr const char* kResultsView = "EndCoop";

    CoopMode* coopMode = nullptr;

    Phase GetGamePhase() const override { return Phase::CoopEnd; }
    void OnEnter() override;
    void OnExit() override;

private:
    int64_t visit_ = 0;
};

}  // namespace gatehold
