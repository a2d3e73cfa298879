/*
 * Forwards child lookups to the scene object and passes whatever is to be removed to
 * Engine::Destroy, one object at a time.
 */
#include "framework/util/ObjectExtension.h"

namespace gatehold {

using platform::Component;
using platform::Engine;
using platform::GameObject;

std::vector<GameObject*> ObjectExtension::FindAllChildren(const GameObject& object) { return object.Children(); }

GameObject* ObjectExtension::Find(const GameObject& object, const std::string& name) { return object.Find(name); }

void ObjectExtension::RemoveChild(GameObject& object, const std::string& name) {
    // A name that finds nothing leaves the object unchanged.
    if (GameObject* child = object.Find(name)) Engine::Destroy(child);
}

void ObjectExtension::RemoveAllChildren(GameObject& object) {
    // The list is taken first: a destruction hook may add or move children while we go.
    for (GameObject* child : object.Children()) Engine::Destroy(child);
}

void ObjectExtension::RemoveAllChildren(const Component& component) { RemoveAllChildren(component.gameObject()); }

void ObjectExtension::RemoveAllComponents(GameObject& object) {
    // The component list is fetched once, before the first Destroy, so components added during the
    // loop are not looked up again.
    for (Component* c : object.GetComponents<Component>()) Engine::Destroy(c);
}

}  // namespace gatehold
