/*
 * Fills three tables for the presentation layer in one pass: components go to ComponentRegistry,
 * state machine behaviours to StateMachineBehaviours, and named calls for layout events to
 * ComponentOperations. The public function registers the types first and ends with the local
 * helper that registers the operations. This code keeps no state of its own; the registries hold
 * the result. A component that stored data should be able to name needs both its include and a
 * Register line here.
 */
#include "presentation/PresentationTypes.h"

#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"
#include "presentation/animation/AnimationAttachment.h"
#include "presentation/animation/AnimationInstancing.h"
#include "presentation/animation/AnimatorListener.h"
#include "presentation/animation/BoolOperator1.h"
#include "presentation/animation/ResetTimer.h"
#include "presentation/animation/ScenarioDataHolder.h"
#include "presentation/audio/AudioChannelManager.h"
#include "presentation/audio/AudioMixerController.h"
#include "presentation/audio/ButtonClickSfx.h"
#include "presentation/audio/MusicController.h"
#include "presentation/audio/SfxPlayer.h"
#include "presentation/audio/SfxSingleChannelPlayer.h"
#include "presentation/effects/AndroidShadowBlow.h"
#include "presentation/effects/AnimDropConfig.h"
#include "presentation/effects/AnimExploseConfig.h"
#include "presentation/effects/AnimRequestHandler.h"
#include "presentation/effects/AnimRequestManager.h"
#include "presentation/effects/CurrencyAnim.h"
#include "presentation/effects/CurrencyParticle.h"
#include "presentation/effects/FXManager.h"
#include "presentation/effects/HapticManager.h"
#include "presentation/effects/HapticSource.h"
#include "presentation/effects/PEDestoryTimed.h"
#include "presentation/effects/Rotator.h"
#include "presentation/effects/Spinner.h"
#include "presentation/effects/VFXPlayback.h"
#include "presentation/views/ConfirmationDialog.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/DialogManager.h"
#include "presentation/views/LoadingView.h"
#include "presentation/views/UIPageSwiper.h"
#include "presentation/views/UIPages.h"
#include "presentation/views/UITab.h"
#include "presentation/views/UITabContent.h"
#include "presentation/views/UITabLabel.h"
#include "presentation/views/View.h"
#include "presentation/views/ViewManager.h"
#include "presentation/widgets/FixContentSizeFitter.h"
#include "presentation/widgets/GlimmerUI.h"
#include "presentation/widgets/UICountDownTime.h"
#include "presentation/widgets/UICurrency.h"
#include "presentation/widgets/UIHapticToggle.h"
#include "presentation/widgets/UIInventory.h"
#include "presentation/widgets/UIInventoryItem.h"
#include "presentation/widgets/UIMusicToggle.h"
#include "presentation/widgets/UIGreyEffect.h"
#include "presentation/widgets/UIPrice.h"
#include "presentation/widgets/UIProgress.h"
#include "presentation/widgets/UIProgressBar.h"
#include "presentation/widgets/UIReward.h"
#include "presentation/widgets/UIRewardDetail.h"
#include "presentation/widgets/UISoundToggle.h"
#include "presentation/widgets/UITimer.h"
#include "presentation/widgets/LocalizedText.h"
#include "presentation/widgets/UIParamText.h"
#include "presentation/widgets/UIToggleText.h"
#include "presentation/widgets/UIUserLevel.h"
#include "presentation/widgets/UIUserStage.h"
#include "presentation/world/AddCameraStack.h"
#include "presentation/world/CameraController.h"
#include "presentation/world/CameraScaler.h"
#include "presentation/world/FindCamera.h"
#include "presentation/world/MovablePathConfig.h"
#include "presentation/world/MovablePathHandler.h"
#include "presentation/world/SplineFollower.h"
#include "presentation/world/SplinePath.h"
#include "presentation/world/Point.h"
#include "presentation/world/PointCreator.h"
#include "presentation/world/PositionChangeListener.h"
#include "presentation/world/RollingController.h"
#include "presentation/world/RotateController.h"
#include "presentation/world/TouchHandler.h"
#include "presentation/world/TouchPlane.h"

namespace gatehold {

namespace {
// What the buttons and other events of a layout may call (see config/Prefabs/README.md).
void RegisterPresentationOperations() {
    using platform::ComponentOperations;
    ComponentOperations::Register<BaseView>("ShowDialog", &BaseView::ShowDialog);
    // Hide has one overload with the instant flag and one without, so a bare member pointer would
    // not say which is meant. The lambda picks the one without arguments, which calls the virtual
    // Hide(false), so a derived view's override still runs.
    ComponentOperations::RegisterFunction<BaseView>("Hide", [](BaseView& view) { view.Hide(); });
    ComponentOperations::Register<View>("GoBack", &View::GoBack);
    ComponentOperations::Register<View>("GoToView", &View::GoToView);
    ComponentOperations::RegisterFunction<SfxPlayer>("Play", [](SfxPlayer& player) { player.Play(); });
    // The std::string in the template list is the type of the operation's one argument, the sound
    // name. The component parameter is unnamed because PlaySound is called on the class: the name
    // alone picks the sound, and nothing set on that SfxPlayer is passed along.
    ComponentOperations::RegisterFunction<SfxPlayer, std::string>(
        "PlaySound", [](SfxPlayer&, const std::string& soundName) { SfxPlayer::PlaySound(soundName); });
    // The quoted string is the operation's name for layout data, separate from the C++ method
    // name. Renaming the method needs a change only to the pointer, while changing the string
    // breaks layouts that use the old one.
    ComponentOperations::Register<HapticSource>("DoHaptic", &HapticSource::DoHaptic);
    ComponentOperations::Register<UITimer>("StartTimer", &UITimer::StartTimer);
}
}  // namespace

void RegisterPresentationTypes() {
    using platform::ComponentRegistry;
    using platform::StateMachineBehaviours;
    // Each call names its type only as a template argument, so the full class definition must be
    // included above. BaseView has no line in this list although operations are registered for it:
    // its show and hide hooks are pure virtual, so no plain BaseView can be created.
    ComponentRegistry::Register<ViewManager>();
    ComponentRegistry::Register<View>();
    ComponentRegistry::Register<DialogManager>();
    ComponentRegistry::Register<Dialog>();
    ComponentRegistry::Register<ConfirmationDialog>();
    // Only the concrete LoadingView is entered; its base, AbstractLoadingView, has no line here.
    ComponentRegistry::Register<LoadingView>();
    ComponentRegistry::Register<UITabLabel>();
    ComponentRegistry::Register<UITabContent>();
    ComponentRegistry::Register<UITab>();
    ComponentRegistry::Register<UIPages>();
    ComponentRegistry::Register<UIPageSwiper>();
    ComponentRegistry::Register<FixContentSizeFitter>();
    ComponentRegistry::Register<GlimmerUI>();
    // MusicController and HapticManager derive from SingletonMono but are registered with the same
    // call as the other components.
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
    // BoolOperator1 and ResetTimer go into the state machine behaviour table instead of the
    // component one. Moving them to ComponentRegistry would take them out of the table filled here
    // for animation state machines.
    StateMachineBehaviours::Register<BoolOperator1>();
    StateMachineBehaviours::Register<ResetTimer>();
    ComponentRegistry::Register<ScenarioDataHolder>();
    // HapticSource, like SfxPlayer and UITimer below, is entered twice in this code: here as a
    // type, and in the helper as the owner of operations. Dropping either entry leaves the other
    // in place, so remove both together.
    ComponentRegistry::Register<HapticSource>();
    ComponentRegistry::Register<SfxPlayer>();
    ComponentRegistry::Register<SfxSingleChannelPlayer>();
    ComponentRegistry::Register<AudioChannelManager>();
    ComponentRegistry::Register<AudioMixerController>();
    ComponentRegistry::Register<ButtonClickSfx>();
    ComponentRegistry::Register<UICurrency>();
    ComponentRegistry::Register<UIPrice>();
    ComponentRegistry::Register<UIGreyEffect>();
    ComponentRegistry::Register<UIProgressBar>();
    ComponentRegistry::Register<UIProgress>();
    ComponentRegistry::Register<UIReward>();
    ComponentRegistry::Register<UIRewardDetail>();
    ComponentRegistry::Register<UIUserLevel>();
    ComponentRegistry::Register<UIUserStage>();
    // UIInventory can be placed as it is, though its OnNotify does nothing. A screen that derives
    // from it needs a Register line of its own to be named in data.
    ComponentRegistry::Register<UIInventory>();
    ComponentRegistry::Register<UIInventoryItem>();
    ComponentRegistry::Register<UITimer>();
    ComponentRegistry::Register<UICountDownTime>();
    ComponentRegistry::Register<UIMusicToggle>();
    ComponentRegistry::Register<UISoundToggle>();
    ComponentRegistry::Register<UIHapticToggle>();
    ComponentRegistry::Register<UIToggleText>();
    ComponentRegistry::Register<LocalizedText>();
    ComponentRegistry::Register<UIParamText>();
    ComponentRegistry::Register<TouchPlane>();
    ComponentRegistry::Register<TouchHandler>();
    ComponentRegistry::Register<CameraScaler>();
    ComponentRegistry::Register<FindCamera>();
    ComponentRegistry::Register<AddCameraStack>();
    ComponentRegistry::Register<CameraController>();
    ComponentRegistry::Register<Point>();
    ComponentRegistry::Register<MovablePathConfig>();
    ComponentRegistry::Register<MovablePathHandler>();
    ComponentRegistry::Register<SplinePath>();
    ComponentRegistry::Register<SplineFollower>();
    ComponentRegistry::Register<RollingController>();
    ComponentRegistry::Register<RotateController>();
    ComponentRegistry::Register<PositionChangeListener>();
    ComponentRegistry::Register<PointCreator>();
    ComponentRegistry::Register<AnimRequestManager>();
    ComponentRegistry::Register<AnimRequestHandler>();
    ComponentRegistry::Register<CurrencyAnim>();
    ComponentRegistry::Register<AnimExploseConfig>();
    ComponentRegistry::Register<AnimDropConfig>();
    // Comes last, when the component types that own the operations are already registered,
    // BaseView aside.
    RegisterPresentationOperations();
}

}  // namespace gatehold
