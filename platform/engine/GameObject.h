#pragma once
// A node of a scene: a name, a place in the tree, an active flag, a layer, a transform and its
// components. Objects are owned by their scene (roots) or their parent (children); destruction
// is deferred to the end of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace gatehold::platform {

class Scene;

class GameObject final : public Object {
public:
    // A new root object in the active scene, or a child of `parent`.
    static GameObject* Create(const std::string& name = "New Game Object", GameObject* parent = nullptr);
    // A new root object of a given scene (the loaders build templates and scenes with it).
    static GameObject* CreateIn(Scene* scene, const std::string& name);

    ~GameObject() override;
    const char* TypeName() const override { return "GameObject"; }

    Transform transform;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself, under active parents, in a running scene. Kept up to date by every change of
    // those (activation, parent, scene, the scene starting or stopping, destruction), since the
    // frame asks it of every component many times over.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    GameObject* Parent() const { return parent_; }
    // A null parent makes the object a root of its scene.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    std::vector<GameObject*> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by name, or by a path of names separated by "/".
    GameObject* Find(const std::string& path) const;
    bool IsChildOf(const GameObject* ancestor) const;
    GameObject* Root();

    Scene* GetScene() const { return scene_; }
    bool SurvivesSceneLoad() const;

    // The prefab this object was made from (its template for clones and pools), or none.
    GameObject* PrefabSource() const { return prefabSource_.Get(); }

    template <class T>
    T* AddComponent() {
        return AddComponent<T>([](T&) {});
    }
    // `configure` sets the component's values before its creation hook runs, the way a scene
    // or a prefab hands a component its stored values.
    template <class T, class F>
    T* AddComponent(F&& configure) {
        auto owned = std::make_unique<T>();
        T* c = owned.get();
        configure(*c);
        AttachComponent(std::move(owned));
        return c;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    // The frame asks the same objects for the same types over and over, and each search is a
    // chain of dynamic casts: an object keeps the answers (none included) until its components
    // change.
    template <class T>
    T* GetComponent() const {
        const void* key = &TypeKey<T>::id;
        for (const Lookup& l : lookups_)
            if (l.key == key && (!l.component || !l.component->IsDestroyed())) return static_cast<T*>(l.found);
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
                Remember(key, c.get(), t);
                return t;
            }
        Remember(key, nullptr, nullptr);
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const ChildList::Owned& child : children_)
            if (auto* t = child.get()->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Walks this object and its descendants, parents first.
    void ForEachInTree(const std::function<void(GameObject&)>& fn);

    const std::string& PrefabPath() const { return prefabPath_; }

    // Observers of the tree, for systems that keep facts following from it (the UI keeps which
    // rectangle each one is placed in). Told of an object whose parent changed (after the move,
    // before the hooks it causes), of a component attached (on the object's list, before its
    // hooks) or about to be removed (still on the list, its hooks run), and of an object whose
    // ActiveInHierarchy() changed (each object of a subtree, parents first; not at destruction).
    // Registrations survive a reset.
    enum class TreeChange : uint8_t { Parent, Components, Active };
    using TreeObserver = void (*)(GameObject& object, TreeChange change, const Component* component);
    static void AddTreeObserver(TreeObserver observer) { treeObservers_.push_back(observer); }

private:
    template <class T>
    struct TypeKey {
        static inline const char id = 0;
    };
    struct Lookup {
        const void* key;
        Component* component;
        void* found;
    };
    void Remember(const void* key, Component* component, void* found) const {
        // A bound on what one object keeps: few objects are asked for many types.
        if (lookups_.size() >= kMaxLookups) lookups_.clear();
        lookups_.push_back({key, component, found});
    }
    // The components changed: every kept answer may be wrong.
    void ForgetLookups() { lookups_.clear(); }
    void NotifyTree(TreeChange change, const Component* component = nullptr) {
        for (TreeObserver observer : treeObservers_) observer(*this, change, component);
    }
    static inline std::vector<TreeObserver> treeObservers_;
    static constexpr size_t kMaxLookups = 32;

    // The children, each owned by the list and deleted with it in order (after the components,
    // as a member declared before them). Held as plain pointers so that taking one out moves the
    // rest as memory: a pool's holder of free clones and the node its clones are shown under
    // keep hundreds, and take out the oldest, near the front.
    class ChildList {
    public:
        struct Owned {
            GameObject* ptr;
            GameObject* get() const { return ptr; }
            GameObject* operator->() const { return ptr; }
            GameObject& operator*() const { return *ptr; }
        };
        ChildList() = default;
        ChildList(const ChildList&) = delete;
        ChildList& operator=(const ChildList&) = delete;
        ~ChildList() {
            for (Owned& o : items_) {
                delete o.ptr;
                o.ptr = nullptr;
            }
        }
        size_t size() const { return items_.size(); }
        bool empty() const { return items_.empty(); }
        const Owned& operator[](size_t i) const { return items_[i]; }
        auto begin() const { return items_.begin(); }
        auto end() const { return items_.end(); }
        auto rbegin() const { return items_.rbegin(); }
        auto rend() const { return items_.rend(); }
        void Append(std::unique_ptr<GameObject> child) {
            items_.push_back({child.get()});
            child.release();
        }
        // The child's place, or -1.
        int IndexOf(const GameObject* child) const {
            for (size_t i = 0; i < items_.size(); ++i)
                if (items_[i].ptr == child) return static_cast<int>(i);
            return -1;
        }
        // The child taken out, the others keeping their order; none when it is not here.
        std::unique_ptr<GameObject> Take(const GameObject* child) {
            const int i = IndexOf(child);
            if (i < 0) return nullptr;
            std::unique_ptr<GameObject> taken(items_[static_cast<size_t>(i)].ptr);
            items_.erase(items_.begin() + i);
            return taken;
        }
        void Move(size_t from, size_t to) {
            const Owned moved = items_[from];
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from));
            items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(to), moved);
        }

    private:
        std::vector<Owned> items_;
    };

    friend class Engine;
    friend class Scene;
    friend class Resources;
    friend class SceneManager;
    friend class PrefabPlan;
    GameObject() : transform(*this) {}
    // Makes a root object a root of another scene (hooks follow through Engine::SyncTree).
    void MoveToScene(Scene* scene);

    size_t SiblingCount() const;
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self);
    void SetSceneRecursive(Scene* scene);
    // Works out activeInHierarchy_ again after a change to this object's own inputs; its
    // descendants follow when the answer changes.
    void RefreshActiveInHierarchy();
    void ClearActiveInTree();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const ChildList::Owned& child : children_) child.get()->template CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    int layer_ = 0;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    ChildList children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;
    Ref<GameObject> prefabSource_;
    std::string prefabPath_;
    bool destroyQueued_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace gatehold::platform
