/*
 * Registers the framework's component types with the platform's ComponentRegistry, in one explicit
 * call. Nothing here registers itself at static initialisation, so RegisterFrameworkTypes has to
 * run before anything looks these types up in the registry.
 */
#include "framework/FrameworkTypes.h"

#include "framework/boot/BootLoader.h"
#include "framework/boot/DontDestroy.h"
#include "framework/boot/GameCoreHandlers.h"
#include "framework/boot/LoadAnimAsset.h"
#include "framework/boot/MainThreadDispatcher.h"
#include "framework/boot/RenderScaler.h"
#include "framework/boot/SceneLoader.h"
#include "framework/time/TickInterval.h"
#include "framework/time/TimerListener.h"
#include "framework/util/PoolSystem.h"
#include "platform/engine/ComponentRegistry.h"

namespace gatehold {

// A new framework component needs its header included above and a line of its own here.
void RegisterFrameworkTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<BootLoader>();
    ComponentRegistry::Register<SceneLoader>();
    ComponentRegistry::Register<GameCoreHandlers>();
    ComponentRegistry::Register<LoadAnimAsset>();
    ComponentRegistry::Register<DontDestroy>();
    ComponentRegistry::Register<RenderScaler>();
    ComponentRegistry::Register<MainThreadDispatcher>();
    ComponentRegistry::Register<PoolSystem>();
    ComponentRegistry::Register<TickInterval>();
    ComponentRegistry::Register<TimerListener>();
}

}  // namespace gatehold
