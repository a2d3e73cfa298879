#include "framework/GameTypes.h"

#include "framework/BootLoader.h"
#include "framework/DontDestroy.h"
#include "framework/GameCoreHandlers.h"
#include "framework/LoadAnimAsset.h"
#include "framework/MainThreadDispatcher.h"
#include "framework/PoolSystem.h"
#include "framework/RenderScaler.h"
#include "framework/SceneLoader.h"
#include "framework/TickInterval.h"
#include "framework/TimerListener.h"
#include "matches/SocialConnect.h"
#include "platform/engine/ComponentRegistry.h"
#include "presentation/LoadingView.h"
#include "presentation/ViewManager.h"
#include "progression/DoLogin.h"
#include "progression/MainView.h"

namespace gatehold {

void RegisterGameTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<BootLoader>();
    ComponentRegistry::Register<SceneLoader>();
    ComponentRegistry::Register<SocialConnect>();
    ComponentRegistry::Register<DoLogin>();
    ComponentRegistry::Register<GameCoreHandlers>();
    ComponentRegistry::Register<LoadAnimAsset>();
    ComponentRegistry::Register<DontDestroy>();
    ComponentRegistry::Register<RenderScaler>();
    ComponentRegistry::Register<MainThreadDispatcher>();
    ComponentRegistry::Register<PoolSystem>();
    ComponentRegistry::Register<TickInterval>();
    ComponentRegistry::Register<TimerListener>();
    ComponentRegistry::Register<ViewManager>();
    ComponentRegistry::Register<LoadingView>();
    ComponentRegistry::Register<MainView>();
}

}  // namespace gatehold
