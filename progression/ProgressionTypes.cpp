#include "progression/ProgressionTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "progression/DoLogin.h"
#include "progression/MainView.h"
#include "progression/RankHandler.h"
#include "progression/UpdateLogin.h"

namespace gatehold {

void RegisterProgressionTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<DoLogin>();
    ComponentRegistry::Register<MainView>();
    ComponentRegistry::Register<RankHandler>();
    ComponentRegistry::Register<UpdateLogin>();
}

}  // namespace gatehold
