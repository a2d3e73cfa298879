/*
 * Measures the time between leaving the application and the next pause event, and ends a running
 * match as the local player's loss if it was too long.
 */
#include "battle/match/InterruptingHandler.h"

#include "battle/match/GameManager.h"
#include "matches/phases/PhaseManager.h"
#include "platform/WallClock.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

void InterruptingHandler::OnApplicationPause(bool pause) {
    const platform::DateTime now = platform::WallClock::Current()->LocalNow();
    // Any event while interrupted is measured, and a repeated pause keeps the first departure
    // time. With the default of 5 seconds, 4.9 away changes nothing and 5.0 loses.
    if (interrupting) {
        const double away = (now - interruptingTime).TotalSeconds();
        GameManager* manager = gameObject().GetComponent<GameManager>();
        PhaseManager* phases = manager ? manager->PhaseManager() : nullptr;
        if (manager && phases && away >= interruptDuration) {
            if (phases->CurrentPhase() == Phase::PVPPlay) {
                // Set only inside a play phase, so the reason of a finished match survives.
                manager->LastEndReason = GameManager::EndReason::Pause;
                manager->OnCharacterLosePVP(manager->MainCharacter.Get());
            } else if (phases->CurrentPhase() == Phase::CoopPlay) {
                manager->LastEndReason = GameManager::EndReason::Pause;
                manager->OnCharacterLoseCoop(manager->MainCharacter.Get());
            }
        }
    } else if (pause) {
        interruptingTime = now;
    }
    interrupting = pause;
}

}  // namespace gatehold
