#include "battle/BattleTypes.h"

namespace gatehold {

void RegisterBattleTypes() {
    // Nothing of this folder is named by scene or prefab data yet.
}

}  // namespace gatehold
