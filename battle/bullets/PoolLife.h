#pragma once
// A reference to a pooled battle object (a hero, a mob, a bullet) that stays with the one life it
// was taken in. A pooled object is never destroyed, only put back and handed out again, so a
// plain reference would follow it into its next life: a bullet would fly on towards whatever mob
// the pool made of its dead target, a kill would be credited to whatever hero the pool made of a
// merged one. Each such object counts its lives (one more each time it is put back), and this
// reference answers none once the count has moved on or the object is inactive.
#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace gatehold {

template <class T>
class LifeRef {
public:
    LifeRef() = default;
    explicit LifeRef(T* object) { Set(object); }
    void Set(T* object) {
        ref_ = platform::Ref<T>(object);
        life_ = object ? object->PoolLife() : 0;
    }
    void Reset() { ref_.Reset(); }
    T* Get() const {
        T* object = ref_.Get();
        if (!object || object->PoolLife() != life_ || !object->gameObject().ActiveInHierarchy()) return nullptr;
        return object;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // The object as it was referenced, whatever life it is in now (for identity tests only).
    T* Raw() const { return ref_.Raw(); }

private:
    platform::Ref<T> ref_;
    uint32_t life_ = 0;
};

}  // namespace gatehold
