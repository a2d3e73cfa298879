#pragma once
// A data prefab's build, kept as what it made: its objects and components in the order they were
// made, each object's placement and flags, each component's stored values (as its member list
// gave them) and where its object references point within the build. Making a tree from it gives
// what running the prefab's data again gives (the same objects and components, made in the same
// order, holding the same values), without reading any JSON: pools that grow mid-match build
// clones this way.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/JsonVisit.h"
#include "platform/Math.h"
#include "platform/engine/ComponentRegistry.h"

namespace gatehold::platform {

class GameObject;
class Scene;

class PrefabPlan {
public:
    // The plan of a tree just built from data, before it ran or was changed; none when the tree
    // holds something a plan cannot make again (a component type that cannot keep its values, a
    // reference out of the tree, objects made out of order).
    static std::unique_ptr<PrefabPlan> Record(GameObject& root);
    // A new root of `scene` made from the plan; no hook runs (the scene does not run). Throws
    // std::logic_error, having made nothing, when a registered type no longer matches the plan.
    GameObject* Build(Scene* scene) const;

    // The registrations the plan was made with: it holds while ComponentRegistry::Generation()
    // stays the same.
    uint64_t Generation() const { return generation_; }

private:
    struct PlannedObject {
        std::string name;
        int parent = -1;
        bool active = true;
        int layer = 0;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // What a reference points at: an object or a component of the plan, or none.
    struct RefTarget {
        int object = -1;
        int component = -1;
    };
    struct PlannedComponent {
        int object = -1;
        const ComponentRegistry::Entry* entry = nullptr;
        const std::type_info* type = nullptr;
        ValueTape values;
        bool enabled = true;
        std::vector<RefTarget> refs;
    };
    struct Step {
        bool component;
        int index;
    };
    std::vector<PlannedObject> objects_;
    std::vector<PlannedComponent> components_;
    std::vector<Step> steps_;
    uint64_t generation_ = 0;
};

}  // namespace gatehold::platform
