#include "battle/hud/HUDObject.h"


#include "battle/hud/HUDController.h"
#include "platform/Application.h"
#include "platform/engine/Resources.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/RectTransform.h"

namespace gatehold {
namespace {
using platform::math::SameBits;
}  // namespace

void HUDObject::OnCreated() { StartPosition = transform().LocalPosition(); }

platform::GameObject* HUDObject::TemplatePrefab() {
    if (!prefabLooked_) {
        prefabLooked_ = true;
        prefab_ = platform::Ref<platform::GameObject>(templateRef ? platform::Resources::LoadPrefab(templateRef.path) : nullptr);
    }
    return prefab_.Get();
}

void HUDObject::SetRect(platform::RectTransform* rect) {
    uiRect_ = platform::Ref<platform::RectTransform>(rect);
    rectSeen_ = nullptr;
    rectSeenAt_.Forget();
}

void HUDObject::OnEnable() {
    HUDController* controller = HUDController::Live();
    uiHUD_ = platform::Ref<platform::GameObject>(controller ? controller->CreateElement(*this) : nullptr);
    SetRect(uiHUD_ ? &platform::RectTransform::Of(*uiHUD_.Get()) : nullptr);
}

void HUDObject::OnDisable() {
    // Let go whatever happens next: a pooled object handed out again asks afresh.
    if (HUDController* controller = HUDController::Live()) controller->RemoveElement(*this);
    uiHUD_.Reset();
    SetRect(nullptr);
}

void HUDObject::SetActive(bool show) {
    if (platform::GameObject* element = uiHUD_.Get()) element->SetActive(show);
}

void HUDObject::LateUpdate() {
    platform::RectTransform* rect = LiveRect();
    if (!rect) return;
    const platform::Camera* camera = platform::Camera::Main();
    HUDController* controller = HUDController::Live();
    if (!camera || !controller) return;
    // The mapping is worked out every frame (mobs move every frame, so a record of what it came
    // from would nearly always say "again", and writing it costs more than the few sums it saves);
    // the rectangle is written only when its point differs, so a bar standing still leaves its
    // line clean.
    const platform::Vector3 screen = camera->WorldToScreenPoint(gameObject().transform.Position());
    // The screen's size is read only now: fewer values held across the calls above.
    const int width = platform::Application::ScreenWidth(), height = platform::Application::ScreenHeight();
    platform::Vector2 local;
    if (controller->ConvertUIPosition({screen.x, screen.y}, width, height, local) && !SameBits(rect->AnchoredPosition(), local))
        rect->SetAnchoredPosition(local);
}

}  // namespace gatehold
