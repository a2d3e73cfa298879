/*
 * Keeps the tree of game objects: who owns whom, which scene each object belongs to, and whether
 * it is active in the hierarchy. A parent, or the scene for a root, holds the owning pointer, and
 * the raw pointers handed out own nothing. Creation, scene moves and reparenting all end in
 * AttachTo, which settles links, scene and active flags in that order. SetActive and SetParent
 * change the whole tree first and only then have the engine sync its components.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace gatehold::platform {

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject());
    owned->name_ = name;
    GameObject* raw = owned.get();
    if (parent)
        raw->AttachTo(parent, parent->scene_, std::move(owned));
    else
        raw->AttachTo(nullptr, Engine::ActiveScene(), std::move(owned));
    return raw;
}

GameObject* GameObject::CreateIn(Scene* scene, const std::string& name) {
    std::unique_ptr<GameObject> owned(new GameObject());
    owned->name_ = name;
    GameObject* raw = owned.get();
    raw->AttachTo(nullptr, scene, std::move(owned));
    return raw;
}

// Works on roots only: a child stays with its parent's scene, so the call does nothing for it.
void GameObject::MoveToScene(Scene* scene) {
    if (parent_ || scene_ == scene) return;
    auto self = DetachFromOwner();
    if (self) AttachTo(nullptr, scene, std::move(self));
}

GameObject::~GameObject() {
    // The children go after this body, still pointing here: none of them reads as active.
    ClearActiveInTree();
    if (!components_.empty()) Engine::NoteFreed();
    // Children and components go with their owner; make every Ref to them read as none.
    for (auto& c : components_) c->MarkDestroyed();
    ForgetLookups();
    MarkDestroyed();
}

// An object is active when its own flag is set and its parent is active or, for a root, its scene
// is running. An unchanged result ends the walk, since children depend on this object only through
// that value. Switching a parent on thus stops at a child whose own flag is off, and everything
// below it stays inactive.
void GameObject::RefreshActiveInHierarchy() {
    const bool active = activeSelf_ && !IsDestroyed() && (parent_ ? parent_->activeInHierarchy_ : scene_ && scene_->IsRunning());
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    NotifyTree(TreeChange::Active);
    for (auto& c : children_) c->RefreshActiveInHierarchy();
}

// Writes the flags directly, with no tree notifications, because it serves an object already being
// destroyed.
void GameObject::ClearActiveInTree() {
    activeInHierarchy_ = false;
    for (auto& c : children_) c->ClearActiveInTree();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    Engine::SyncTree(*this);
}

bool GameObject::SurvivesSceneLoad() const { return scene_ && scene_ == Engine::PersistentScene(); }

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

size_t GameObject::SiblingCount() const { return parent_ ? parent_->children_.size() : (scene_ ? scene_->roots_.size() : 0); }

int GameObject::SiblingIndex() const {
    if (parent_) return parent_->children_.IndexOf(this);
    if (!scene_) return -1;
    auto& roots = scene_->roots_;
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    int current = SiblingIndex();
    if (current < 0) return;
    // The index is the final position, clamped into the list. With [A, B, C], moving A to 2 erases
    // it to leave [B, C], then inserts at 2 to give [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(SiblingCount()) - 1);
    if (index == current) return;
    if (parent_) {
        parent_->children_.Move(static_cast<size_t>(current), static_cast<size_t>(index));
        return;
    }
    auto& list = scene_->roots_;
    auto self = std::move(list[current]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(self));
}

// Hands ownership to the caller but leaves parent_ and scene_ as they were until AttachTo
// overwrites them. Dropping the result would destroy the object; null means its owner did not list
// it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    if (parent_) return parent_->children_.Take(this);
    auto& list = scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            auto self = std::move(*it);
            list.erase(it);
            return self;
        }
    }
    return nullptr;
}

void GameObject::AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self) {
    parent_ = parent;
    transform.parent_ = parent ? &parent->transform : nullptr;
    if (parent)
        parent->children_.Append(std::move(self));
    else
        scene->roots_.push_back(std::move(self));
    // Must come before the refresh, which reads scene_ to decide whether a root is active.
    SetSceneRecursive(parent ? parent->scene_ : scene);
    RefreshActiveInHierarchy();
    // Its world values now come through other parents.
    transform.Touch();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

// An object counts as its own child here, so SetParent also refuses to parent an object to itself.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = this; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

GameObject* GameObject::Root() {
    GameObject* p = this;
    while (p->parent_) p = p->parent_;
    return p;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot make '" + name_ + "' a child of its own descendant '" + parent->name_ + "'");
        return;
    }
    // The world values are only wanted to keep them (a pooled UI element moved as it lies does not).
    Vector3 position{}, scale{};
    Quaternion rotation{};
    if (worldPositionStays) {
        position = transform.Position();
        rotation = transform.Rotation();
        scale = transform.LossyScale();
    }
    // Without a new parent the object becomes a root of the scene it is already in.
    Scene* targetScene = parent ? parent->scene_ : scene_;
    auto self = DetachFromOwner();
    if (!self) return;
    AttachTo(parent, targetScene, std::move(self));
    NotifyTree(TreeChange::Parent);
    if (worldPositionStays) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        if (parent) {
            Vector3 ps = parent->transform.LossyScale();
            // World scale 2 under a parent scale of 4 gives local 0.5; on an axis where the
            // parent's scale is 0, the world value is used as it is.
            auto div = [](float a, float b) { return b == 0 ? a : a / b; };
            transform.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
        } else {
            transform.SetLocalScale(scale);
        }
    }
    Engine::SyncTree(*this);
}

// Matches one name per level among direct children, inactive ones included. The first match is
// final: if "A/B" meets two children named A and only the second has a B, the result is null.
GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* current = this;
    size_t start = 0;
    while (current) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& c : current->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string::npos) return const_cast<GameObject*>(next);
        current = next;
        start = slash + 1;
    }
    return nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    ForgetLookups();
    NotifyTree(TreeChange::Components, c);
    Engine::RegisterComponent(*c);
    Engine::SyncComponent(*c);
    return c;
}

// Visits parents before children. The child list is copied after fn has run on this object, so
// children fn adds here are visited too, and fn must not free a sibling still waiting its turn.
void GameObject::ForEachInTree(const std::function<void(GameObject&)>& fn) {
    fn(*this);
    for (GameObject* c : Children()) c->ForEachInTree(fn);
}

}  // namespace gatehold::platform
