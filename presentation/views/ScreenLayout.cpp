/*
 * Prepares the manager objects that show full-screen UI and loads their layouts. The canvas goes
 * on the manager itself, and an existing one is left as it is.
 */
#include "presentation/views/ScreenLayout.h"

#include "platform/engine/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace gatehold {

void EnsureScreenCanvas(platform::GameObject& manager) {
    platform::RectTransform::Of(manager);
    if (!platform::Canvas::Of(manager)) {
        manager.AddComponent<platform::Canvas>();
        manager.AddComponent<platform::CanvasScaler>();
    }
}

platform::GameObject* LoadFillingLayout(const std::string& path, platform::GameObject& parent) {
    if (!platform::Resources::HasPrefab(path)) return nullptr;
    auto* object = platform::Resources::Instantiate(path, &parent);
    if (!object) return nullptr;
    object->SetAsLastSibling();
    // A layout root without a rectangle of its own is meant to fill the screen.
    auto* rect = object->GetComponent<platform::RectTransform>();
    if (!rect) {
        rect = object->AddComponent<platform::RectTransform>();
        rect->Stretch();
    }
    // Zero offsets put the corners on the anchors, which a root with its own rectangle brings from
    // the prefab. Anchors stretched over the parent thus fill it, whatever margins were saved.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return object;
}

}  // namespace gatehold
