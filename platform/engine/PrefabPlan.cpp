/*
 * Turns a freshly built object tree into a list of steps and makes new trees from that list.
 * Record walks the tree from its root, stores objects and components under indices, turns
 * references into those indices and sorts the steps by instance ID; it gives null at the first
 * thing that does not fit. Build runs the steps in that order, then sets the references in a
 * second pass. Parents, steps and reference targets are all indices, so Build can map them onto
 * the new objects.
 */
#include "platform/engine/PrefabPlan.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold::platform {

std::unique_ptr<PrefabPlan> PrefabPlan::Record(GameObject& root) {
    auto plan = std::make_unique<PrefabPlan>();
    // The plan keeps raw registry entries, so callers compare this number with the current one
    // before they build from it.
    plan->generation_ = ComponentRegistry::Generation();
    // Positions here match those in the plan's own lists, which lets the later loops pair a live
    // object with its planned entry.
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    std::unordered_map<const Object*, int> objectIndex, componentIndex;
    // Parents first, as the build made them; each list must be in the order it was made in, so
    // that making the plan's steps in instance order puts everything back in its place.
    std::vector<std::pair<GameObject*, int>> pending{{&root, -1}};
    while (!pending.empty()) {
        auto [object, parent] = pending.back();
        pending.pop_back();
        // Only the root may carry a prefab path; a nested object with one, or one cloned from a
        // prefab, ends the recording.
        if (object->IsDestroyed() || object->destroyQueued_ || object->prefabSource_.Raw() || (parent >= 0 && !object->prefabPath_.empty()))
            return nullptr;
        const int index = static_cast<int>(objects.size());
        objects.push_back(object);
        objectIndex[object] = index;
        plan->objects_.push_back({object->Name(), parent, object->activeSelf_, object->layer_, object->transform.LocalPosition(),
                                  object->transform.LocalRotation(), object->transform.LocalScale()});
        int32_t last = object->GetInstanceID();
        for (auto& owned : object->Components()) {
            Component& c = *owned;
            // IDs must rise from the object through its components: with object 10, components 11
            // and 14 pass, but 14 before 11 does not.
            if (c.IsDestroyed() || c.IsCreated() || c.GetInstanceID() <= last) return nullptr;
            last = c.GetInstanceID();
            const ComponentRegistry::Entry* entry = ComponentRegistry::Find(c.TypeName());
            if (!entry || !entry->record || !entry->replay || !entry->refs) return nullptr;
            PlannedComponent planned;
            planned.object = index;
            planned.entry = entry;
            planned.type = &typeid(c);
            planned.enabled = c.Enabled();
            if (!entry->record(c, planned.values)) return nullptr;
            componentIndex[&c] = static_cast<int>(components.size());
            components.push_back(&c);
            plan->components_.push_back(std::move(planned));
        }
        // Children are compared with the object again, not with its last component, since the two
        // kinds may interleave: object 10 with component 13 and child 11 is fine.
        last = object->GetInstanceID();
        // Pushed in reverse because the stack pops from the back, so the first child is visited
        // first.
        for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it) pending.push_back({it->get(), index});
        for (auto& child : object->children_) {
            if (child->GetInstanceID() <= last) return nullptr;
            last = child->GetInstanceID();
        }
    }
    // Where each reference points, as places in the plan.
    for (size_t i = 0; i < components.size(); ++i) {
        std::vector<ObjectRefBase*> refs;
        plan->components_[i].entry->refs(*components[i], refs);
        for (ObjectRefBase* ref : refs) {
            // A reference to nothing keeps both indices at -1, which Build turns back into null.
            RefTarget target;
            if (Object* to = ref->TargetObject()) {
                if (auto it = objectIndex.find(to); it != objectIndex.end())
                    target.object = it->second;
                else if (auto ct = componentIndex.find(to); ct != componentIndex.end())
                    target.component = ct->second;
                else
                    return nullptr;
            }
            plan->components_[i].refs.push_back(target);
        }
    }
    // The steps in the order they were made.
    std::vector<std::pair<int32_t, Step>> made;
    for (size_t i = 0; i < objects.size(); ++i) made.push_back({objects[i]->GetInstanceID(), Step{false, static_cast<int>(i)}});
    for (size_t i = 0; i < components.size(); ++i) made.push_back({components[i]->GetInstanceID(), Step{true, static_cast<int>(i)}});
    // Checked above, each parent and owner has a lower ID than what hangs on it, so it sorts
    // first. Root 10, its component 13 and child 11 give root, child, component.
    std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [id, step] : made) plan->steps_.push_back(step);
    return plan;
}

GameObject* PrefabPlan::Build(Scene* scene) const {
    std::vector<GameObject*> objects(objects_.size(), nullptr);
    std::vector<Component*> components(components_.size(), nullptr);
    GameObject* root = nullptr;
    try {
        for (const Step& step : steps_) {
            if (!step.component) {
                const PlannedObject& planned = objects_[step.index];
                // The parent's step has already run, so its slot is filled.
                GameObject* object = planned.parent < 0 ? GameObject::CreateIn(scene, planned.name)
                                                        : GameObject::Create(planned.name, objects[planned.parent]);
                // The root has the lowest ID, so the first object made is the root.
                if (!root) root = object;
                objects[step.index] = object;
                if (object->activeSelf_ != planned.active) {
                    object->activeSelf_ = planned.active;
                    object->RefreshActiveInHierarchy();
                }
                object->layer_ = planned.layer;
                object->transform.SetLocalPosition(planned.position);
                object->transform.SetLocalRotation(planned.rotation);
                object->transform.SetLocalScale(planned.scale);
                continue;
            }
            const PlannedComponent& planned = components_[step.index];
            Component* made = planned.entry->replay(*objects[planned.object], planned.values);
            if (!made || typeid(*made) != *planned.type) throw std::logic_error("PrefabPlan: a component type changed");
            components[step.index] = made;
            if (made->Enabled() != planned.enabled) made->SetEnabled(planned.enabled);
        }
        // References wait until everything exists, as one may point at a component made in a later
        // step.
        for (size_t i = 0; i < components_.size(); ++i) {
            const PlannedComponent& planned = components_[i];
            if (planned.refs.empty()) continue;
            std::vector<ObjectRefBase*> refs;
            planned.entry->refs(*components[i], refs);
            // Checked before indexing, since the two lists are matched by position.
            if (refs.size() != planned.refs.size()) throw std::logic_error("PrefabPlan: a component's references changed");
            for (size_t r = 0; r < refs.size(); ++r) {
                const RefTarget& t = planned.refs[r];
                refs[r]->Retarget(t.object >= 0 ? static_cast<Object*>(objects[t.object])
                                  : t.component >= 0 ? static_cast<Object*>(components[t.component])
                                                     : nullptr);
            }
        }
    } catch (...) {
        // Everything made so far hangs under the root, so destroying it removes the partial tree
        // before the error goes on to the caller.
        if (root) Engine::DestroyImmediate(root);
        throw;
    }
    return root;
}

}  // namespace gatehold::platform
