/*
 * Hands the game's component types to the platform's ComponentRegistry, one template call per
 * type, in a single function with no conditions and no state of its own. The boot and framework
 * types go in first, then the platform's UI and media types, then the game's views, dialogs and
 * the smaller parts they are built from. Because each type is a template argument, the list is
 * fixed when the program is built and the header of every type listed has to be included here.
 */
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
#include "platform/MediaTypes.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/UITypes.h"
#include "presentation/ConfirmationDialog.h"
#include "presentation/DialogManager.h"
#include "presentation/HapticManager.h"
#include "presentation/LoadingView.h"
#include "presentation/MusicController.h"
#include "presentation/UICountDownTime.h"
#include "presentation/UICurrency.h"
#include "presentation/UIHapticToggle.h"
#include "presentation/UIInventory.h"
#include "presentation/UIInventoryItem.h"
#include "presentation/UIMusicToggle.h"
#include "presentation/UIPrice.h"
#include "presentation/UIProgress.h"
#include "presentation/UIProgressBar.h"
#include "presentation/UIReward.h"
#include "presentation/UIRewardDetail.h"
#include "presentation/UISoundToggle.h"
#include "presentation/UITimer.h"
#include "presentation/UIToggleText.h"
#include "presentation/UIUserLevel.h"
#include "presentation/UIUserStage.h"
#include "presentation/ViewManager.h"
#include "presentation/FixContentSizeFitter.h"
#include "presentation/GlimmerUI.h"
#include "presentation/UIPageSwiper.h"
#include "presentation/UIPages.h"
#include "presentation/UITab.h"
#include "presentation/UITabContent.h"
#include "presentation/UITabLabel.h"
#include "progression/DoLogin.h"
#include "progression/MainView.h"

namespace gatehold {

// Keeps no record of having run, so each call registers the whole list again from the top.
void RegisterGameTypes() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<BootLoader>();
    ComponentRegistry::Register<SceneLoader>();
    ComponentRegistry::Register<SocialConnect>();
    ComponentRegistry::Register<DoLogin>();
    // This type and LoadAnimAsset are boot steps derived from LoadingStep. LoadingStep itself has
    // no line, since its DoLoad is pure virtual and no object of it can be made; a new step needs
    // a line of its own. The listeners that GameCoreHandlers makes, such as QuestCallback, are not
    // listed either: it adds them in code by their type.
    ComponentRegistry::Register<GameCoreHandlers>();
    ComponentRegistry::Register<LoadAnimAsset>();
    ComponentRegistry::Register<DontDestroy>();
    ComponentRegistry::Register<RenderScaler>();
    ComponentRegistry::Register<MainThreadDispatcher>();
    ComponentRegistry::Register<PoolSystem>();
    ComponentRegistry::Register<TickInterval>();
    ComponentRegistry::Register<TimerListener>();
    // The next two calls bring in whole groups whose members are decided on the platform side, so
    // a change there needs no edit here.
    platform::RegisterUITypes();
    platform::RegisterMediaTypes();
    ComponentRegistry::Register<ViewManager>();
    // Register is told one type and C++ gives it no way to find the classes derived from it, so a
    // general type such as View or Dialog does not cover the more specific ones, and each has its
    // own line.
    ComponentRegistry::Register<View>();
    ComponentRegistry::Register<DialogManager>();
    ComponentRegistry::Register<Dialog>();
    ComponentRegistry::Register<ConfirmationDialog>();
    ComponentRegistry::Register<LoadingView>();
    ComponentRegistry::Register<MainView>();
    ComponentRegistry::Register<UITabLabel>();
    ComponentRegistry::Register<UITabContent>();
    ComponentRegistry::Register<UITab>();
    ComponentRegistry::Register<UIPages>();
    ComponentRegistry::Register<UIPageSwiper>();
    ComponentRegistry::Register<FixContentSizeFitter>();
    ComponentRegistry::Register<GlimmerUI>();
    ComponentRegistry::Register<MusicController>();
    ComponentRegistry::Register<HapticManager>();
    ComponentRegistry::Register<UICurrency>();
    ComponentRegistry::Register<UIPrice>();
    ComponentRegistry::Register<UIProgressBar>();
    ComponentRegistry::Register<UIProgress>();
    ComponentRegistry::Register<UIReward>();
    ComponentRegistry::Register<UIRewardDetail>();
    ComponentRegistry::Register<UIUserLevel>();
    ComponentRegistry::Register<UIUserStage>();
    ComponentRegistry::Register<UIInventory>();
    ComponentRegistry::Register<UIInventoryItem>();
    ComponentRegistry::Register<UITimer>();
    ComponentRegistry::Register<UICountDownTime>();
    ComponentRegistry::Register<UIMusicToggle>();
    ComponentRegistry::Register<UISoundToggle>();
    ComponentRegistry::Register<UIHapticToggle>();
    ComponentRegistry::Register<UIToggleText>();
}

}  // namespace gatehold
