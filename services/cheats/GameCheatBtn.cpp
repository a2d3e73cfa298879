/*
 * Asks GameBroker for the manager at each call, keeping no pointer.
 */
#include "services/cheats/GameCheatBtn.h"

#include "battle/hub/GameBroker.h"

namespace gatehold {

gatehold::GameManager* GameCheatBtn::GameManager() { return GameBroker::Manager(); }

}  // namespace gatehold
