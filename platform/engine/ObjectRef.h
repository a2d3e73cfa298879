#pragma once
// A reference from one component to another object of the same built tree (a prefab or a scene
// root), for values that layouts store as data. In JSON the value is the path of object names
// from the tree's root to the target ("Panel/Title"; "." is the root itself; null or "" is
// none). The path is resolved once the whole tree is built, before any hook of the tree runs, so
// a creation hook already sees its references. Code sets the target directly (`ref = button;`).
//
// T is GameObject or a component type; a component target is the first T on the named object.
#include <functional>
#include <string>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace gatehold::platform {

class ObjectRefBase {
public:
    ObjectRefBase() = default;
    // A copy names the same target. A copy of a reference still waiting for its tree waits too:
    // readers of lists read each item aside and copy it in, and the copy is the one that stays.
    ObjectRefBase(const ObjectRefBase& other);
    ObjectRefBase& operator=(const ObjectRefBase& other);
    virtual ~ObjectRefBase();

    // The stored path ("" when the target was set by code or is none).
    const std::string& Path() const { return path_; }

    // JsonVisit hooks: a path string (or null) is read and queued for resolution.
    void ReadJson(const nlohmann::json& j, const std::string& where);
    nlohmann::json WriteJson() const;

    // Resolves against the root of the tree being built; false when the path names nothing.
    bool ResolveAgainst(GameObject& root);
    // Points at what `original` points at, passed through `map` (a copied tree maps its own
    // objects and components to their copies and leaves the rest alone). Both are of one type.
    virtual void CopyTargetFrom(const ObjectRefBase& original, const std::function<Object*(Object*)>& map) = 0;
    // The object or component it points at now, or none.
    virtual Object* TargetObject() const = 0;
    // Points at `target` (of its type, else none), keeping the stored path: a prefab built again
    // from its recorded values points its references at the new build's own objects.
    virtual void Retarget(Object* target) = 0;

protected:
    friend class ObjectRefResolver;
    virtual void Bind(GameObject* target) = 0;
    // A target set by code replaces a path still waiting for its tree.
    void ClearPath();
    std::string path_;
    std::string where_;
};

template <class T>
class ObjectRef : public ObjectRefBase {
public:
    ObjectRef() = default;
    ObjectRef(T* target) : ref_(target) {}
    ObjectRef(const Ref<T>& target) : ref_(target) {}
    ObjectRef(const ObjectRef& other) : ObjectRefBase(other), ref_(other.ref_) {}
    ObjectRef& operator=(const ObjectRef& other) {
        ObjectRefBase::operator=(other);
        ref_ = other.ref_;
        return *this;
    }
    ObjectRef& operator=(T* target) {
        ClearPath();
        ref_ = Ref<T>(target);
        return *this;
    }
    ObjectRef& operator=(std::nullptr_t) {
        ClearPath();
        ref_.Reset();
        return *this;
    }

    T* Get() const { return ref_.Get(); }
    T* operator->() const { return ref_.Get(); }
    T& operator*() const { return *ref_.Get(); }
    explicit operator bool() const { return static_cast<bool>(ref_); }
    bool operator==(std::nullptr_t) const { return !ref_; }
    const Ref<T>& AsRef() const { return ref_; }
    operator Ref<T>() const { return ref_; }

    void CopyTargetFrom(const ObjectRefBase& original, const std::function<Object*(Object*)>& map) override {
        const T* target = static_cast<const ObjectRef&>(original).Get();
        ref_ = target ? Ref<T>(dynamic_cast<T*>(map(const_cast<T*>(target)))) : Ref<T>();
    }
    Object* TargetObject() const override { return ref_.Get(); }
    void Retarget(Object* target) override { ref_ = target ? Ref<T>(dynamic_cast<T*>(target)) : Ref<T>(); }

protected:
    void Bind(GameObject* target) override {
        if (!target) {
            ref_.Reset();
        } else if constexpr (std::is_same_v<T, GameObject>) {
            ref_ = Ref<T>(target);
        } else {
            ref_ = Ref<T>(target->GetComponent<T>());
        }
    }

private:
    Ref<T> ref_;
};

// Collects the references read while a tree is built, and resolves them when it is complete.
// The scene and prefab builders open one frame per tree; frames nest (a hook that builds a
// prefab while a scene builds resolves its own tree only).
class ObjectRefResolver {
public:
    static void BeginTree();
    // Resolves every reference read since the matching BeginTree against `root`; a path that
    // names nothing is logged and leaves that reference none.
    static void EndTree(GameObject* root);
    // Called by ObjectRefBase.
    static void Enqueue(ObjectRefBase* ref);
    static void Forget(ObjectRefBase* ref);
    // Puts `copy` in the frame that holds `original`, once.
    static void EnqueueBeside(const ObjectRefBase* original, ObjectRefBase* copy);
};

}  // namespace gatehold::platform
