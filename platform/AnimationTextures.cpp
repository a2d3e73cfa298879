/*
 * Queues bundle requests and settles them on the next Update. LoadBundle only hands back a shared
 * handle; Update then fills in that handle and the process-wide state behind IsLoaded and
 * LoadedPath. Of the bundle itself, only the existence of its path is checked.
 */
#include "platform/AnimationTextures.h"

#include <filesystem>
#include <vector>

#include "platform/Log.h"

namespace gatehold::platform {
namespace {
struct State {
    std::vector<std::shared_ptr<AnimationTextures::Load>> pending;
    std::string loaded;
    bool isLoaded = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

std::shared_ptr<AnimationTextures::Load> AnimationTextures::LoadBundle(const std::string& path) {
    auto load = std::make_shared<Load>();
    load->path = path;
    S().pending.push_back(load);
    return load;
}

bool AnimationTextures::IsLoaded() { return S().isLoaded; }
const std::string& AnimationTextures::LoadedPath() { return S().loaded; }

void AnimationTextures::Update() {
    auto pending = std::move(S().pending);
    S().pending.clear();
    for (auto& load : pending) {
        load->found = std::filesystem::exists(load->path);
        // A missing bundle leaves the models without baked clips; it must not hold the boot.
        if (!load->found) Log::Warning("Animation texture bundle not found at " + load->path);
        // Set for a missing bundle too, so a waiting caller must read `found` to learn whether the
        // load succeeded.
        load->isDone = true;
        S().loaded = load->path;
        S().isLoaded = load->found;
    }
}

// Requests still queued are dropped, and their handles never become done.
void AnimationTextures::Reset() { S() = State{}; }

}  // namespace gatehold::platform
