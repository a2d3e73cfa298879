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
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/UITypes.h"
#include "presentation/AnimDropConfig.h"
#include "presentation/AnimExploseConfig.h"
#include "presentation/AnimRequestHandler.h"
#include "presentation/AnimRequestManager.h"
#include "presentation/AddCameraStack.h"
#include "presentation/CameraController.h"
#include "presentation/CameraScaler.h"
#include "presentation/AudioChannelManager.h"
#include "presentation/AudioMixerController.h"
#include "presentation/ButtonClickSfx.h"
#include "presentation/AndroidShadowBlow.h"
#include "presentation/AnimationAttachment.h"
#include "presentation/AnimatorListener.h"
#include "presentation/BoolOperator1.h"
#include "presentation/ConfirmationDialog.h"
#include "presentation/CurrencyParticle.h"
#include "presentation/FXManager.h"
#include "presentation/PEDestoryTimed.h"
#include "presentation/ResetTimer.h"
#include "presentation/Rotator.h"
#include "presentation/ScenarioDataHolder.h"
#include "presentation/Spinner.h"
#include "presentation/VFXPlayback.h"
#include "presentation/CurrencyAnim.h"
#include "presentation/DialogManager.h"
#include "presentation/FindCamera.h"
#include "presentation/HapticManager.h"
#include "presentation/HapticSource.h"
#include "presentation/LoadingView.h"
#include "presentation/MovablePathConfig.h"
#include "presentation/MovablePathHandler.h"
#include "presentation/MusicController.h"
#include "presentation/SfxPlayer.h"
#include "presentation/SfxSingleChannelPlayer.h"
#include "presentation/Point.h"
#include "presentation/PointCreator.h"
#include "presentation/PositionChangeListener.h"
#include "presentation/RollingController.h"
#include "presentation/RotateController.h"
#include "presentation/TouchHandler.h"
#include "presentation/TouchPlane.h"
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
    platform::RegisterUITypes();
    platform::RegisterMediaTypes();
    ComponentRegistry::Register<ViewManager>();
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
    ComponentRegistry::Register<VFXPlayback>();
    ComponentRegistry::Register<FXManager>();
    ComponentRegistry::Register<CurrencyParticle>();
    ComponentRegistry::Register<Spinner>();
    ComponentRegistry::Register<Rotator>();
    ComponentRegistry::Register<PEDestoryTimed>();
    ComponentRegistry::Register<AndroidShadowBlow>();
    ComponentRegistry::Register<AnimatorListener>();
    ComponentRegistry::Register<AnimationInstancing>();
    ComponentRegistry::Register<AnimationAttachment>();
    platform::StateMachineBehaviours::Register<BoolOperator1>();
    platform::StateMachineBehaviours::Register<ResetTimer>();
    ComponentRegistry::Register<ScenarioDataHolder>();
    ComponentRegistry::Register<HapticSource>();
    ComponentRegistry::Register<SfxPlayer>();
    ComponentRegistry::Register<SfxSingleChannelPlayer>();
    ComponentRegistry::Register<AudioChannelManager>();
    ComponentRegistry::Register<AudioMixerController>();
    ComponentRegistry::Register<ButtonClickSfx>();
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
    ComponentRegistry::Register<TouchPlane>();
    ComponentRegistry::Register<TouchHandler>();
    ComponentRegistry::Register<CameraScaler>();
    ComponentRegistry::Register<FindCamera>();
    ComponentRegistry::Register<AddCameraStack>();
    ComponentRegistry::Register<CameraController>();
    ComponentRegistry::Register<Point>();
    ComponentRegistry::Register<MovablePathConfig>();
    ComponentRegistry::Register<MovablePathHandler>();
    ComponentRegistry::Register<RollingController>();
    ComponentRegistry::Register<RotateController>();
    ComponentRegistry::Register<PositionChangeListener>();
    ComponentRegistry::Register<PointCreator>();
    ComponentRegistry::Register<AnimRequestManager>();
    ComponentRegistry::Register<AnimRequestHandler>();
    ComponentRegistry::Register<CurrencyAnim>();
    ComponentRegistry::Register<AnimExploseConfig>();
    ComponentRegistry::Register<AnimDropConfig>();
}

}  // namespace gatehold
