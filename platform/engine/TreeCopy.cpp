/*
 * Clones a live object tree in two passes. Copy walks the original from the top down, making each
 * object and component anew and noting which copy stands for which original. Repoint then goes
 * through the noted components and redirects their references. It has to wait until the whole tree
 * is built, because a component may refer to an object that is copied after it.
 */
#include "platform/engine/TreeCopy.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold::platform {
namespace {
class TreeCopier {
public:
    // `to` must already exist: the caller creates it, and this fills it in and creates its
    // children. `where` grows by one name a level, as in "copy/Panel/Title", and serves to place
    // messages.
    void Copy(const GameObject& from, GameObject& to, const std::string& where) {
        copies_[&from] = &to;
        to.SetName(from.Name());
        to.SetLayer(from.Layer());
        to.transform.SetLocalPosition(from.transform.LocalPosition());
        to.transform.SetLocalRotation(from.transform.LocalRotation());
        to.transform.SetLocalScale(from.transform.LocalScale());
        const std::string here = where + "/" + from.Name();
        for (auto& owned : from.Components()) {
            Component& component = *owned;
            if (component.IsDestroyed()) continue;
            const std::string type = component.TypeName();
            const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
            if (!entry || !entry->write) {
                Log::Error(here + ": cannot copy a " + type + ", its type is not registered for layouts");
                continue;
            }
            // A component that throws a standard exception is logged and passed over, so one bad
            // component does not cost the rest of the tree.
            try {
                Component* copy = entry->make(to, entry->write(component), here + "(" + type + ")");
                copy->SetEnabled(component.Enabled());
                copies_[&component] = copy;
                components_.push_back({&component, copy, entry});
            } catch (const std::exception& e) {
                Log::Error(e.what());
            }
        }
        for (GameObject* child : from.Children()) {
            GameObject* copy = GameObject::Create(child->Name(), &to);
            copy->SetActive(child->ActiveSelf());
            Copy(*child, *copy, here);
        }
    }

    // Points each copied reference at the copy of its target when the target was copied.
    void Repoint() const {
        // A target outside the copied tree, or none at all, is not in the map and comes back
        // unchanged.
        auto map = [this](Object* target) -> Object* {
            auto it = copies_.find(target);
            return it == copies_.end() ? target : it->second;
        };
        for (const CopiedComponent& c : components_) {
            if (!c.entry->refs) continue;
            std::vector<ObjectRefBase*> from;
            std::vector<ObjectRefBase*> to;
            c.entry->refs(*c.original, from);
            c.entry->refs(*c.copy, to);
            // References are paired by their place in the two lists, so lists of different length
            // cannot be matched up.
            if (from.size() != to.size()) {
                Log::Error("copy of '" + c.original->gameObject().Name() + "': the references of its " +
                           c.original->TypeName() + " do not match their copies; they are left none");
                continue;
            }
            for (size_t i = 0; i < from.size(); ++i) to[i]->CopyTargetFrom(*from[i], map);
        }
    }

private:
    struct CopiedComponent {
        Component* original;
        Component* copy;
        const ComponentRegistry::Entry* entry;
    };
    // Holds objects and components alike, since a reference may point at either.
    std::map<const Object*, Object*> copies_;
    std::vector<CopiedComponent> components_;
};
}  // namespace

GameObject* CopyObjectTree(const GameObject& original, Scene* scene) {
    GameObject* root = GameObject::CreateIn(scene, original.Name());
    TreeCopier copier;
    // The copied values hold their references as paths from the original tree's root; those are
    // not resolved here, the targets are taken from the original instead.
    ObjectRefResolver::BeginTree();
    copier.Copy(original, *root, "copy");
    ObjectRefResolver::EndTree(nullptr);
    copier.Repoint();
    return root;
}

}  // namespace gatehold::platform
