#pragma once
// The live components of one kind, kept by the components themselves as they are enabled and
// disabled, so that queries over them (every collider, every camera) need not walk every
// component of the running scenes. Listed in the order they were made.
#include <map>
#include <vector>

#include "platform/engine/EngineReset.h"
#include "platform/engine/Object.h"

namespace gatehold::platform {

template <class T>
class LiveSet {
public:
    static void Add(T* item) { Items()[item->GetInstanceID()] = Ref<T>(item); }
    static void Remove(const T* item) { Items().erase(item->GetInstanceID()); }
    // Live, enabled members on active objects.
    static std::vector<T*> All() {
        std::vector<T*> out;
        for (auto& [id, ref] : Items())
            if (T* item = ref.Get(); item && item->IsActiveAndEnabled()) out.push_back(item);
        return out;
    }
    template <class F>
    static void ForEach(F&& f) {
        for (auto& [id, ref] : Items())
            if (T* item = ref.Get(); item && item->IsActiveAndEnabled()) f(*item);
    }

private:
    static std::map<int32_t, Ref<T>>& Items() {
        static std::map<int32_t, Ref<T>> items;
        static const bool registered = [] {
            RegisterEngineReset([] { Items().clear(); });
            return true;
        }();
        (void)registered;
        return items;
    }
};

}  // namespace gatehold::platform
