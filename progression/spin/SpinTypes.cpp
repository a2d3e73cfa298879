/*
 * Makes the wheels' components known to the engine by type, and binds the name Spin to the
 * controller's method, so that a layout can call it.
 */
#include "progression/spin/SpinTypes.h"

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"
#include "progression/spin/SpinWheelDialog.h"
#include "progression/spin/UISpinController.h"
#include "progression/spin/UISpinInfo.h"
#include "progression/spin/UISpinItem.h"

namespace gatehold {

void RegisterSpinTypes() {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
    ComponentRegistry::Register<UISpinController>();
    ComponentRegistry::Register<UISpinItem>();
    ComponentRegistry::Register<UISpinInfo>();
    ComponentRegistry::Register<UISpinInfoContainer>();
    ComponentRegistry::Register<SpinWheelDialog>();
    // Spin is overloaded, so the cast picks the one without arguments, which draws the prize by
    // weight.
    ComponentOperations::Register<UISpinController>("Spin", static_cast<void (UISpinController::*)()>(&UISpinController::Spin));
}

}  // namespace gatehold
