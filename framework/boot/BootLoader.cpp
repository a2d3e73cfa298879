/*
 * Drives the start of the game. OnCreated prepares the application and the services and collects
 * the boot steps, Start schedules the first step a few frames later, and DoLoad then runs one step
 * at a time, each step's done callback scheduling the next. When no step is left, DoLoad asks the
 * scene loader for the scene instead.
 */
#include "framework/boot/BootLoader.h"

#include "framework/boot/GlobalConfig.h"
#include "framework/boot/LocalizationTable.h"
#include "framework/util/PoolSystem.h"
#include "framework/boot/SceneLoader.h"
#include "matches/cloud/FirebaseManager.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "services/AdsManager.h"
#include "services/notifications/PushNotificationManager.h"
#include "services/config/RemoteConfigManager.h"
#include "services/analytics/TrackingManager.h"

namespace gatehold {

using platform::Application;

void BootLoader::OnCreated() {
    Application::SetTargetFrameRate(60);
    platform::Log::SetEnabled(isShowLog);
    Application::SetSleepTimeout(Application::kNeverSleep);
    // Before any step, so that the first dialog of the boot already shows translated texts.
    LocalizationTable::Load();
    PoolSystem::Ins();
    RemoteConfigManager::Ins();
    // Bound here because Start and DoLoad schedule their calls through the executer.
    executer.Bind(&gameObject());
    loadingSteps.clear();
    // The steps run in the order in which GetComponents returns them.
    for (LoadingStep* s : gameObject().GetComponents<LoadingStep>()) loadingSteps.emplace_back(s);
    if (auto* firebase = FirebaseManager::Ins()) firebase->InitializeFirebase();
    if (auto* push = PushNotificationManager::Ins()) push->initNotification();
    if (auto* tracking = TrackingManager::Ins()) tracking->InitTracking();
    if (auto* ads = AdsManager::Ins()) ads->InitAds();
    // Changes the loaded settings object in memory; the flags can only be turned off here, never
    // on.
    if (auto* config = GlobalConfig::Ins()) {
        config->verboseLog = config->verboseLog && Application::IsDebugBuild();
        // The cheats exist only in a debug build; no content switches them on elsewhere.
        config->cheatEnabled = config->cheatEnabled && Application::IsDebugBuild();
    }
    // Moves step from -1 to 0, so the first step is chosen before Start schedules DoLoad.
    UpdateLoadingStep();
}

void BootLoader::Start() {
    std::string steps;
    for (const auto& s : loadingSteps) steps += (steps.empty() ? "" : ", ") + std::string(s ? s->TypeName() : "(gone)");
    platform::Trace::Emit("boot: started, " + std::to_string(loadingSteps.size()) + " steps" + (steps.empty() ? "" : ": " + steps));
    executer.DelayFrames(kFirstStepDelayFrames, [this] { DoLoad(); });
}

void BootLoader::UpdateLoadingStep() {
    step += 1;
    // With two steps, step goes 0, 1, 2; at 2 there is none left, and the null makes DoLoad load
    // the scene.
    currLoadingStep = step < static_cast<int32_t>(loadingSteps.size()) ? loadingSteps[step] : nullptr;
}

void BootLoader::DoLoad() {
    if (!currLoadingStep) {
        platform::Trace::Emit("boot: all steps done, loading the scene");
        if (auto* loader = SceneLoader::Ins()) loader->LoadScene();
        return;
    }
    LoadingStep* current = currLoadingStep.Get();
    const std::string name = current->TypeName();
    // Copied for the callback, because step has already moved on if a late second report arrives.
    const int32_t index = step;
    platform::Trace::Emit("boot: step " + std::to_string(index) + " " + name + " starts");
    // A step that reports twice would otherwise skip the step after it.
    auto done = std::make_shared<bool>(false);
    current->DoLoad([this, done, index, name, self = platform::Ref<BootLoader>(this)] {
        if (*done) {
            platform::Log::Warning("Boot step " + name + " reported done twice");
            return;
        }
        *done = true;
        // The loader may be destroyed while a step is still working.
        if (!self) return;
        platform::Trace::Emit("boot: step " + std::to_string(index) + " " + name + " done");
        UpdateLoadingStep();
        // The frame between lets the callback return first, so steps that finish at once do not
        // nest inside each other.
        executer.DelayFrames(1, [this] { DoLoad(); });
    });
}

}  // namespace gatehold
