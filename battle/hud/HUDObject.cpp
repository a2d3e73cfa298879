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
    rectSeenAt_ = kNeverSeen;
}

void HUDObject::OnEnable() {
    HUDController* controller = HUDController::Live();
    uiHUD_ = platform::Ref<platform::GameObject>(controller ? controller->CreateElement(*this) : nullptr);
    SetRect(uiHUD_ ? &platform::RectTransform::Of(*uiHUD_.Get()) : nullptr);
    placed_ = {};
}

void HUDObject::OnDisable() {
    // Let go whatever happens next: a pooled object handed out again asks afresh.
    if (HUDController* controller = HUDController::Live()) controller->RemoveElement(*this);
    uiHUD_.Reset();
    SetRect(nullptr);
    placed_ = {};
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
    const int width = platform::Application::ScreenWidth(), height = platform::Application::ScreenHeight();
    // The object's point and the view are worked out whatever happens next: the object nearly
    // always moved (mobs move every frame), and then they are what puts the element.
    uint64_t stamp;
    const platform::Vector3 world = gameObject().transform.Position(stamp);
    uint64_t view;
    const platform::Vector3 screen = camera->WorldToScreenPoint(world, view);
    Placed& p = placed_;
    // Nothing moved (nor did anything else move the element): it would be put where it is.
    if (p.valid && stamp <= p.at && p.view == view && p.camera == camera->GetInstanceID() &&
        p.controller == controller->GetInstanceID() && p.screenWidth == width && p.screenHeight == height &&
        (!p.mapped || SameBits(rect->AnchoredPosition(), p.local)))
        return;
    p.valid = true;
    p.mapped = false;
    p.at = platform::Transform::Now();
    p.camera = camera->GetInstanceID();
    p.view = view;
    p.controller = controller->GetInstanceID();
    p.screenWidth = width;
    p.screenHeight = height;
    platform::Vector2 local;
    if (controller->ConvertUIPosition({screen.x, screen.y}, width, height, local)) {
        rect->SetAnchoredPosition(local);
        p.mapped = true;
        p.local = local;
    }
}

}  // namespace gatehold
