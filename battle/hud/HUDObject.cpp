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

void HUDObject::OnEnable() {
    HUDController* controller = HUDController::Live();
    uiHUD_ = platform::Ref<platform::GameObject>(controller ? controller->CreateElement(*this) : nullptr);
    uiRect_ = platform::Ref<platform::RectTransform>(uiHUD_ ? &platform::RectTransform::Of(*uiHUD_.Get()) : nullptr);
    placed_ = {};
}

void HUDObject::OnDisable() {
    // Let go whatever happens next: a pooled object handed out again asks afresh.
    if (HUDController* controller = HUDController::Live()) controller->RemoveElement(*this);
    uiHUD_.Reset();
    uiRect_.Reset();
    placed_ = {};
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
    const int width = platform::Application::ScreenWidth(), height = platform::Application::ScreenHeight();
    const platform::Transform& t = transform();
    Placed& p = placed_;
    // The camera's view is only worth knowing for a bar whose point stood still since it was put:
    // one that moved is put again whatever the view (mobs move nearly every frame), and one that
    // has just stopped takes note of the view for the frames it goes on standing.
    const bool still = p.valid && t.ChainStamp() <= p.at;
    const uint64_t view = still ? camera->ViewNumber() : 0;
    // Nothing moved (nor did anything else move the element): it would be put where it is.
    if (still && p.viewKnown && p.view == view && p.camera == camera->GetInstanceID() && p.controller == controller->GetInstanceID() &&
        p.screenWidth == width && p.screenHeight == height && (!p.mapped || SameBits(rect->AnchoredPosition(), p.local)))
        return;
    p = {true, false, still, platform::Transform::Now(), camera->GetInstanceID(), view, controller->GetInstanceID(), width, height, {0, 0}};
    const platform::Vector3 screen = camera->WorldToScreenPoint(t.Position());
    platform::Vector2 local;
    if (controller->ConvertUIPosition({screen.x, screen.y}, width, height, local)) {
        rect->SetAnchoredPosition(local);
        p.mapped = true;
        p.local = local;
    }
}

}  // namespace gatehold
