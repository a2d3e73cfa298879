#include "battle/hud/HUDObject.h"

#include "battle/hud/HUDController.h"
#include "platform/engine/Resources.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/RectTransform.h"

namespace gatehold {

void HUDObject::OnCreated() { StartPosition = transform().LocalPosition(); }

platform::GameObject* HUDObject::TemplatePrefab() {
    if (!prefabLooked_) {
        prefabLooked_ = true;
        prefab_ = platform::Ref<platform::GameObject>(templateRef ? platform::Resources::LoadPrefab(templateRef.path) : nullptr);
    }
    return prefab_.Get();
}

void HUDObject::OnEnable() {
    HUDController* controller = HUDController::Live();
    uiHUD_ = platform::Ref<platform::GameObject>(controller ? controller->CreateElement(*this) : nullptr);
    uiRect_ = platform::Ref<platform::RectTransform>(uiHUD_ ? &platform::RectTransform::Of(*uiHUD_.Get()) : nullptr);
}

void HUDObject::OnDisable() {
    // Let go whatever happens next: a pooled object handed out again asks afresh.
    if (HUDController* controller = HUDController::Live()) controller->RemoveElement(*this);
    uiHUD_.Reset();
    uiRect_.Reset();
}

void HUDObject::SetActive(bool show) {
    if (platform::GameObject* element = uiHUD_.Get()) element->SetActive(show);
}

void HUDObject::LateUpdate() {
    platform::RectTransform* rect = uiRect_.Get();
    if (!rect) return;
    const platform::Camera* camera = platform::Camera::Main();
    HUDController* controller = HUDController::Live();
    if (!camera || !controller) return;
    const platform::Vector3 screen = camera->WorldToScreenPoint(transform().Position());
    platform::Vector2 local;
    if (controller->ConvertUIPosition({screen.x, screen.y}, local)) rect->SetAnchoredPosition(local);
}

}  // namespace gatehold
