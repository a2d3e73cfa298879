#pragma once
// Scene-object helpers: children by name or path, components near a component, and removal of
// children and components. Removal always goes through the engine's deferred destruction, so
// what is removed is still there until the end of the frame.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace gatehold {

class ObjectExtension {
public:
    // The direct children, in order.
    static std::vector<platform::GameObject*> FindAllChildren(const platform::GameObject& object);
    // A direct child by name, or a path of names through direct children ("a/b"); none if absent.
    static platform::GameObject* Find(const platform::GameObject& object, const std::string& name);

    // T on the component's own object, else on the first active object below it.
    template <class T>
    static T* FindComponent(const platform::Component& component) {
        if (T* own = component.GetComponent<T>()) return own;
        return component.gameObject().GetComponentInChildren<T>(false);
    }

    static void RemoveChild(platform::GameObject& object, const std::string& name);
    static void RemoveAllChildren(platform::GameObject& object);
    static void RemoveAllChildren(const platform::Component& component);

    template <class T>
    static void RemoveComponent(platform::GameObject& object) {
        if (T* c = object.GetComponent<T>()) platform::Engine::Destroy(c);
    }
    template <class T>
    static void RemoveComponents(platform::GameObject& object) {
        for (T* c : object.GetComponents<T>()) platform::Engine::Destroy(c);
    }
    static void RemoveAllComponents(platform::GameObject& object);
};

}  // namespace gatehold
