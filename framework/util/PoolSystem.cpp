#include "framework/util/PoolSystem.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Resources.h"

namespace gatehold {

using platform::GameObject;
using platform::Ref;

namespace {
// The batch size is a process-wide setting; a clean start puts it back.
const bool kSizePreloadReset = [] {
    platform::Engine::RegisterReset([] { PoolSystem::sizePreload = 5; });
    return true;
}();
}  // namespace

std::vector<Ref<GameObject>> PoolSystem::Pool::ToList() const {
    std::vector<Ref<GameObject>> all(freeObjects.begin(), freeObjects.end());
    all.insert(all.end(), requiredObjects.begin(), requiredObjects.end());
    return all;
}

void PoolSystem::Pool::UpdateFreeObject() {
    // A free clone its last user destroyed after returning it can never be handed out; left in
    // the list it would keep the pool from growing, and the request would come back empty.
    // Only a destruction since the last look can have left one.
    if (!cleared_.Quiet()) {
        std::erase_if(freeObjects, [](const Ref<GameObject>& obj) { return !obj; });
        cleared_.Mark();
    }
    if (!freeObjects.empty() || requiredObjects.empty()) return;
    // One pass in the order they were handed out: the destroyed go, the deactivated come back
    // (reparenting an inactive clone runs none of its hooks), the rest stay out.
    // The ones still out stay where they are until one before them has left.
    size_t kept = 0;
    for (size_t i = 0; i < requiredObjects.size(); ++i) {
        GameObject* obj = requiredObjects[i].Get();
        if (!obj) continue;
        if (obj->ActiveSelf()) {
            if (kept != i) requiredObjects[kept] = std::move(requiredObjects[i]);
            ++kept;
            continue;
        }
        Ref<GameObject> back = std::move(requiredObjects[i]);
        if (container) obj->SetParent(container.Get(), true);
        freeObjects.push_back(std::move(back));
    }
    requiredObjects.resize(kept);
}

GameObject* PoolSystem::Pool::RequiredObject() {
    while (!freeObjects.empty()) {
        Ref<GameObject> obj = std::move(freeObjects.front());
        freeObjects.pop_front();
        if (!obj) continue;  // destroyed while free
        obj->SetActive(true);
        requiredObjects.push_back(obj);
        return obj.Get();
    }
    return nullptr;
}

void PoolSystem::Pool::ReturnObject(GameObject* obj) {
    if (container) obj->SetParent(container.Get(), true);
    // The address first: only a match needs its life looked at.
    std::erase_if(requiredObjects, [&](const Ref<GameObject>& r) { return r.Raw() == obj && r == obj; });
    AddFreeObject(obj);
}

void PoolSystem::Pool::AddFreeObject(GameObject* freeObj) {
    const bool listed = std::any_of(freeObjects.begin(), freeObjects.end(), [&](const Ref<GameObject>& r) {
        return freeObj ? r.Raw() == freeObj && r == freeObj : r == freeObj;
    });
    if (!listed) freeObjects.emplace_back(freeObj);
    // What comes back may already be destroyed.
    cleared_.Forget();
}

PoolSystem::Pool& PoolSystem::GetPool(int32_t instanceId) { return pools[instanceId]; }

PoolSystem::Pool* PoolSystem::FindPool(GameObject* source) {
    if (!source) return nullptr;
    auto it = pools.find(source->GetInstanceID());
    return it == pools.end() ? nullptr : &it->second;
}

GameObject* PoolSystem::GetContainer(GameObject& source) {
    const int32_t instanceId = source.GetInstanceID();
    auto it = containers.find(instanceId);
    if (it == containers.end() || !it->second) {
        GameObject* container = GameObject::Create(source.Name() + "s", &gameObject());
        containers[instanceId] = Ref<GameObject>(container);
        GetPool(instanceId).container = Ref<GameObject>(container);
        return container;
    }
    return it->second.Get();
}

void PoolSystem::_CreatePool(GameObject* source, Pool& pool, int32_t size) {
    GameObject* container = GetContainer(*source);
    if (!pool.container) pool.container = Ref<GameObject>(container);
    for (int32_t i = 0; i < size; ++i) {
        GameObject* clone = platform::Resources::Instantiate(source, container);
        if (!clone) return;
        clone->SetActive(false);
        pool.freeObjects.emplace_back(clone);
    }
}

GameObject* PoolSystem::RequireObject(GameObject* source, bool /*active*/) {
    if (!source) throw std::invalid_argument("PoolSystem.RequireObject: source is null");
    PoolSystem* self = Ins();
    if (!self) throw std::logic_error("PoolSystem.RequireObject: the pool system no longer exists");
    const int32_t id = source->GetInstanceID();
    Pool& pool = self->GetPool(id);
    pool.UpdateFreeObject();
    if (!pool.freeObjects.empty()) return pool.RequiredObject();
    self->_CreatePool(source, pool, sizePreload);
    // Looked up again: the new clones' hooks may have changed the pools.
    return self->GetPool(id).RequiredObject();
}

void PoolSystem::ReturnObject(GameObject* source, GameObject* returnedObject) {
    if (!source || !returnedObject) throw std::invalid_argument("PoolSystem.ReturnObject: source or object is null");
    PoolSystem* self = Ins();
    if (!self) throw std::logic_error("PoolSystem.ReturnObject: the pool system no longer exists");
    const int32_t id = source->GetInstanceID();
    self->GetContainer(*source);
    auto it = self->pools.find(id);
    if (it == self->pools.end()) {
        platform::Log::Warning("Object with Id: " + std::to_string(id) + " does not have pool");
        return;
    }
    it->second.ReturnObject(returnedObject);
}

void PoolSystem::_ReleasePool(GameObject* source) {
    auto it = pools.find(source->GetInstanceID());
    if (it == pools.end()) return;
    for (auto& obj : it->second.ToList())
        if (obj) platform::Engine::Destroy(obj.Get());
    pools.erase(it);
}

void PoolSystem::ReleasePool(GameObject* source) {
    if (!source) throw std::invalid_argument("PoolSystem.ReleasePool: source is null");
    if (!Exists()) return;
    if (PoolSystem* self = Ins()) self->_ReleasePool(source);
}

void PoolSystem::_ClearFreeObjects() {
    for (auto& [id, container] : containers) {
        auto it = pools.find(id);
        if (it == pools.end()) continue;
        auto& free = it->second.freeObjects;
        while (!free.empty()) {
            if (free.front()) platform::Engine::Destroy(free.front().Get());
            free.pop_front();
        }
    }
}

void PoolSystem::Clear() {
    if (!Exists()) return;
    if (PoolSystem* self = Ins()) self->_ClearFreeObjects();
}

}  // namespace gatehold
