#pragma once
// A template named by path, looked up once and kept: the objects that take pooled clones of a
// template at every shot or tick do not search the resources each time.
#include <string>

#include "framework/util/PoolSystem.h"
#include "framework/util/TemplateRef.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"

namespace gatehold {

class PrefabCache {
public:
    // The prefab of `ref`, or none.
    platform::GameObject* Get(const TemplateRef& ref) {
        if (!looked_ || path_ != ref.path) {
            looked_ = true;
            path_ = ref.path;
            prefab_ = platform::Ref<platform::GameObject>(ref ? platform::Resources::LoadPrefab(ref.path) : nullptr);
        }
        return prefab_.Get();
    }
    // The component T of the prefab of `ref` (to read its template values), or none.
    template <class T>
    T* Template(const TemplateRef& ref) {
        platform::GameObject* prefab = Get(ref);
        return prefab ? prefab->GetComponent<T>() : nullptr;
    }
    // An active pooled clone of the prefab of `ref`, as its component T; none (and nothing taken)
    // when there is no such prefab or it has no T.
    template <class T>
    T* Take(const TemplateRef& ref) {
        platform::GameObject* prefab = Get(ref);
        if (!prefab || !prefab->GetComponent<T>()) return nullptr;
        platform::GameObject* clone = PoolSystem::RequireObject(prefab);
        return clone ? clone->GetComponent<T>() : nullptr;
    }

private:
    bool looked_ = false;
    std::string path_;
    platform::Ref<platform::GameObject> prefab_;
};

}  // namespace gatehold
