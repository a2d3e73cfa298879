/*
 * Turns an effect kind into a running pooled clone. ShowFx finds the kind's template, takes a
 * clone, sets its time and position and starts it; the clone ends itself, so no list of running
 * effects is kept here.
 */
#include "presentation/effects/FXManager.h"

#include <string>

#include "framework/util/PoolSystem.h"
#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "presentation/effects/VFXPlayback.h"

namespace gatehold {

using platform::Log;
using platform::Ref;

namespace {
// Holds the current manager for the whole program; the engine reset hook, registered once, clears
// it.
Ref<FXManager>& Instance() {
    static Ref<FXManager> instance;
    static const bool registered = [] {
        platform::Engine::RegisterReset([] { Instance().Reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}
}  // namespace

FXManager* FXManager::Ins() { return Instance().Get(); }

void FXManager::OnCreated() { Instance() = Ref<FXManager>(this); }

void FXManager::OnDestroy() {
    // A newer manager may already have taken the place, so an older one clears it only while still
    // the holder.
    if (Instance().Get() == this) Instance().Reset();
}

VFXPlayback* FXManager::Template(GameVFX gameVFX) const {
    const TemplateRef* ref = nullptr;
    switch (gameVFX) {
        case GameVFX::MergeDone: ref = &mergeVFX; break;
        case GameVFX::LevelUp: ref = &levelupVFX; break;
        default: return nullptr;
    }
    if (!*ref) return nullptr;
    platform::GameObject* prefab = platform::Resources::LoadPrefab(ref->path);
    return prefab ? prefab->GetComponent<VFXPlayback>() : nullptr;
}

VFXPlayback* FXManager::ShowFx(GameVFX gameVFX, const platform::Vector3& position, float time2Life) {
    // Kinds without an effect leave quietly here, before the missing-template warning.
    if (gameVFX != GameVFX::MergeDone && gameVFX != GameVFX::LevelUp) return nullptr;
    VFXPlayback* source = Template(gameVFX);
    if (!source) {
        // Checked before the pool is asked: a clone without a playback would stay on for good.
        Log::Warning("FXManager: no effect template for " +
                     std::string(gameVFX == GameVFX::MergeDone ? "MergeDone" : "LevelUp"));
        return nullptr;
    }
    VFXPlayback* clone = PoolSystem::RequireObject(source);
    if (!clone) return nullptr;
    // Must come before Play, which reads playBackTime to schedule the stop: 2 stops the clone
    // after two seconds, -1 leaves its present time.
    if (time2Life >= 0) clone->playBackTime = time2Life;
    clone->transform().SetPosition(position);
    clone->Play();
    return clone;
}

}  // namespace gatehold
