#include "battle/hud/HUDObject.h"

#include "battle/hud/HUDController.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/RectTransform.h"

namespace gatehold {

void HUDObject::OnCreated() { StartPosition = transform().LocalPosition(); }

void HUDObject::OnEnable() {
    HUDController* controller = HUDController::Live();
    uiHUD_ = platform::Ref<platform::GameObject>(controller ? controller->CreateElement(*this) : nullptr);
}

void HUDObject::OnDisable() {
    // Let go whatever happens next: a pooled object handed out again asks afresh.
    if (HUDController* controller = HUDController::Live()) controller->RemoveElement(*this);
    uiHUD_.Reset();
}

void HUDObject::SetActive(bool show) {
    if (platform::GameObject* element = uiHUD_.Get()) element->SetActive(show);
}

void HUDObject::LateUpdate() {
    platform::GameObject* element = uiHUD_.Get();
    if (!element) return;
    const platform::Camera* camera = platform::Camera::Main();
    HUDController* controller = HUDController::Live();
    if (!camera || !controller) return;
    const platform::Vector3 screen = camera->WorldToScreenPoint(transform().Position());
    platform::Vector2 local;
    if (controller->ConvertUIPosition({screen.x, screen.y}, local))
        platform::RectTransform::Of(*element).SetAnchoredPosition(local);
}

}  // namespace gatehold
