/*
 * Lends pooled UI elements to world objects and maps screen points for them. CreateElement records
 * each element in hudElements_ under its object's instance id, and RemoveElement uses the same id
 * to find it again. The kept live controller counts only while its epoch equals epoch_, which
 * moves on whenever a controller is made or destroyed or the engine is reset.
 */
#include "battle/hud/HUDController.h"

#include "battle/hud/HUDObject.h"
#include "framework/util/PoolSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineReset.h"
#include "platform/ui/RectTransform.h"

namespace gatehold {

// Starts above the 0 of an empty Kept, so the first Live() always goes to LiveAfresh.
uint64_t HUDController::epoch_ = 1;
HUDController::Kept HUDController::kept_;

void HUDController::OnCreated() {
    SingletonMono<HUDController>::OnCreated();
    ++epoch_;
}

void HUDController::OnDestroy() {
    SingletonMono<HUDController>::OnDestroy();
    ++epoch_;
}

HUDController* HUDController::LiveAfresh() {
    // A static's initialiser runs once, so asking again registers no second reset hook.
    static const bool registered = [] {
        platform::RegisterEngineReset([] {
            ++epoch_;
            kept_ = {};
        });
        return true;
    }();
    (void)registered;
    HUDController* live = Exists() ? Ins() : nullptr;
    // Only a live answer is kept: asking again after none warns as it did.
    kept_ = {epoch_, platform::Ref<HUDController>(live)};
    return live;
}

platform::GameObject* HUDController::CreateElement(HUDObject& hud) {
    const int64_t id = hud.gameObject().GetInstanceID();
    if (auto it = hudElements_.find(id); it != hudElements_.end()) {
        // An element the object still holds is not handed back: it may be shown elsewhere.
        if (platform::GameObject* old = it->second.Get()) platform::Engine::Destroy(old);
        // Erased before the new element is sought: a missing prefab or an empty answer from the
        // pool then leaves no stale entry.
        hudElements_.erase(it);
    }
    platform::GameObject* prefab = hud.TemplatePrefab();
    platform::GameObject* element = prefab ? PoolSystem::RequireObject(prefab) : nullptr;
    if (!element) return nullptr;
    element->SetParent(&gameObject(), false);
    element->transform.SetLocalScale({1, 1, 1});
    hudElements_[id] = platform::Ref<platform::GameObject>(element);
    return element;
}

void HUDController::RemoveElement(const HUDObject& hud) {
    auto it = hudElements_.find(hud.gameObject().GetInstanceID());
    if (it == hudElements_.end()) return;
    // Inactive, it is free for its pool again.
    if (platform::GameObject* element = it->second.Get()) element->SetActive(false);
    hudElements_.erase(it);
}

void HUDController::Bind() const {
    // Set even when no rectangle is found, so the lookup is made only once.
    bound_ = true;
    toRect_.Bind(gameObject().GetComponent<platform::RectTransform>());
}

bool HUDController::ConvertUIPosition(const platform::Vector2& screen, platform::Vector2& local) const {
    if (!bound_) Bind();
    return toRect_.Map(screen, local);
}

}  // namespace gatehold
