#include "progression/ProgressionTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "progression/DoLogin.h"
#include "progression/MainView.h"

namespace gatehold {

void RegisterProgressionTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<DoLogin>();
    ComponentRegistry::Register<MainView>();
}

}  // namespace gatehold
