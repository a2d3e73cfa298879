#include "app/GameTypes.h"

#include "battle/BattleTypes.h"
#include "framework/FrameworkTypes.h"
#include "matches/MatchesTypes.h"
#include "platform/MediaTypes.h"
#include "platform/ui/UITypes.h"
#include "presentation/PresentationTypes.h"
#include "progression/ProgressionTypes.h"
#include "services/ServicesTypes.h"

namespace gatehold {

// Lower folders first, so a folder may rely on what those below it registered.
void RegisterGameTypes() {
    platform::RegisterUITypes();
    platform::RegisterMediaTypes();
    RegisterFrameworkTypes();
    RegisterPresentationTypes();
    RegisterBattleTypes();
    RegisterMatchesTypes();
    RegisterProgressionTypes();
    RegisterServicesTypes();
}

}  // namespace gatehold
