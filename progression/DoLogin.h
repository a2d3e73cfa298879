#pragma once
#include "framework/boot/LoadingStep.h"

namespace gatehold {

// The daily-login boot step. It brings the player's stats (with their day count), the
// persistent timers and the package records in, so that what changed while the game was closed
// (and the packages on offer from the start) is current from the first frame, then runs the
// daily update (quest refresh, the day's login, the midnight call) and arms the battle-pass
// season's timer. It never holds the boot.
class DoLogin : public LoadingStep {
    GATEHOLD_TYPE(DoLogin)
public:
    void DoLoad(std::function<void()> onDone) override;

    // Brings those blocks in, in this order, inside one write together that the caller holds
    // open. A step that runs earlier opens them first through this: a new player's blocks draw
    // their starting deck, season and ids from the seeded source in the order they are made, so
    // a seeded run stays the same whichever step comes first, and the day's stamp is tied to the
    // quests before the stats block that carries it is loaded.
    static void OpenBlocks();
};

}  // namespace gatehold
