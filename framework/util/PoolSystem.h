#pragma once
// Reusable clones of template objects, so that matches do not make and destroy objects all the
// time. A clone goes back to its pool when returned, or simply when its user deactivates it: the
// pool collects inactive clones once it has run dry.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "framework/boot/SingletonMono.h"

namespace gatehold {

class PoolSystem : public SingletonMono<PoolSystem> {
    GATEHOLD_TYPE(PoolSystem)
public:
    static inline int32_t sizePreload = 5;
    bool hideObjectsInHierarchy = false;

    class Pool {
    public:
        // Handed out from the front, in the order they were made or came back.
        std::deque<platform::Ref<platform::GameObject>> freeObjects;
        std::vector<platform::Ref<platform::GameObject>> requiredObjects;
        platform::Ref<platform::GameObject> container;

        size_t Count() const { return freeObjects.size(); }
        const std::deque<platform::Ref<platform::GameObject>>& FreeObjects() const { return freeObjects; }
        std::vector<platform::Ref<platform::GameObject>> ToList() const;

        void UpdateFreeObject();
        platform::GameObject* RequiredObject();
        void ReturnObject(platform::GameObject* obj);
        void AddFreeObject(platform::GameObject* freeObj);

    private:
        // When the free list was last rid of the destroyed: quiet since means there is nothing to
        // look for.
        platform::DestructionMark cleared_;
    };

    // An active clone of `source`.
    static platform::GameObject* RequireObject(platform::GameObject* source, bool active = true);
    template <class T>
    static T* RequireObject(T* source, bool active = true) {
        platform::GameObject* clone =
            RequireObject(static_cast<platform::GameObject*>(source ? &source->gameObject() : nullptr), active);
        return clone ? clone->GetComponent<T>() : nullptr;
    }
    static void ReturnObject(platform::GameObject* source, platform::GameObject* returnedObject);
    template <class T>
    static void ReturnObject(T* source, T* returned) {
        ReturnObject(static_cast<platform::GameObject*>(source ? &source->gameObject() : nullptr),
                     static_cast<platform::GameObject*>(returned ? &returned->gameObject() : nullptr));
    }
    static void ReleasePool(platform::GameObject* source);
    template <class T>
    static void ReleasePool(T* source) {
        ReleasePool(static_cast<platform::GameObject*>(source ? &source->gameObject() : nullptr));
    }
    static void Clear();

    Pool* FindPool(platform::GameObject* source);

private:
    Pool& GetPool(int32_t instanceId);
    // The pool's holder of free clones (named after the source, made when missing).
    platform::GameObject* GetContainer(platform::GameObject& source);
    void _CreatePool(platform::GameObject* source, Pool& pool, int32_t size);
    void _ReleasePool(platform::GameObject* source);
    void _ClearFreeObjects();

    std::map<int32_t, Pool> pools;
    std::map<int32_t, platform::Ref<platform::GameObject>> containers;
};

}  // namespace gatehold
