/*
 * Starts the bundle load in a routine and reports the step done once the load has finished,
 * leaving frames running meanwhile.
 */
#include "framework/boot/LoadAnimAsset.h"

#include "platform/AnimationTextures.h"
#include "platform/Application.h"
#include "platform/engine/Routine.h"

namespace gatehold {

void LoadAnimAsset::DoLoad(std::function<void()> onDone) { StartRoutine(LoadRoutine(std::move(onDone))); }

// Takes onDone by value, so the routine owns it while it is suspended.
platform::Routine LoadAnimAsset::LoadRoutine(std::function<void()> onDone) {
    auto load = platform::AnimationTextures::LoadBundle(platform::Application::StreamingAssetsPath() + "/animationtexture");
    auto loaded = [load] { return load->isDone; };
    co_await platform::WaitUntil(loaded);
    if (onDone) onDone();
}

}  // namespace gatehold
