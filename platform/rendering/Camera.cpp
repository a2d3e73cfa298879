#include "platform/rendering/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Application.h"
#include "platform/LiveSet.h"
#include "platform/Log.h"
#include "platform/Texture.h"
#include "platform/engine/GameObject.h"

namespace gatehold::platform {

void Camera::OnEnable() { LiveSet<Camera>::Add(this); }
void Camera::OnDisable() { LiveSet<Camera>::Remove(this); }

Camera* Camera::Main() {
    Camera* firstBase = nullptr;
    Camera* found = nullptr;
    LiveSet<Camera>::ForEach([&](Camera& c) {
        if (!found && c.main) found = &c;
        if (!firstBase && c.renderType == CameraRenderType::Base) firstBase = &c;
    });
    return found ? found : firstBase;
}

std::vector<Camera*> Camera::AllCameras() { return LiveSet<Camera>::All(); }

namespace {
float TargetWidth(const Camera& c) {
    return static_cast<float>(c.targetTexture ? c.targetTexture->Width() : Application::ScreenWidth());
}
float TargetHeight(const Camera& c) {
    return static_cast<float>(c.targetTexture ? c.targetTexture->Height() : Application::ScreenHeight());
}
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const Rect& a, const Rect& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.width, b.width) && SameBits(a.height, b.height);
}
}  // namespace

Rect Camera::PixelRect() const {
    const float w = TargetWidth(*this);
    const float h = TargetHeight(*this);
    // The part of the rectangle that lies on the screen.
    const float x0 = math::Clamp01(rect.x), x1 = math::Clamp01(rect.x + rect.width);
    const float y0 = math::Clamp01(rect.y), y1 = math::Clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::FromLocal(const Vector3& local) const {
    return transform().Position() + math::Normalize(transform().Rotation()) * local;
}

const Camera::View& Camera::CurrentView() const {
    View& v = view_;
    const float w = TargetWidth(*this), h = TargetHeight(*this);
    if (v.at != 0 && v.orthographic == orthographic && SameBits(v.orthographicSize, orthographicSize) && SameBits(v.fieldOfView, fieldOfView) &&
        SameBits(v.rect, rect) && SameBits(v.targetWidth, w) && SameBits(v.targetHeight, h) && transform().ChainStamp() <= v.at)
        return v;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.fieldOfView = fieldOfView;
    v.rect = rect;
    v.targetWidth = w;
    v.targetHeight = h;
    v.position = transform().Position();
    v.toLocal = math::Normalize(transform().Rotation()).Inverse();
    v.pixels = PixelRect();
    v.aspect = v.pixels.height > 0 ? v.pixels.width / v.pixels.height : 1.0f;
    v.tanHalf = std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
    v.at = Transform::Now();
    ++v.number;
    return v;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    // As ToLocal and Aspect() would, from the kept view.
    const View& v = CurrentView();
    const Vector3 l = v.toLocal * (world - v.position);
    const float aspect = v.aspect;
    if (orthographic) {
        const float halfH = orthographicSize, halfW = orthographicSize * aspect;
        return {l.x / halfW * 0.5f + 0.5f, l.y / halfH * 0.5f + 0.5f, l.z};
    }
    const float tanHalf = v.tanHalf;
    // A point in the camera's own plane has no place on the screen; keep the numbers finite.
    const float z = std::fabs(l.z) < 1e-7f ? (l.z < 0 ? -1e-7f : 1e-7f) : l.z;
    return {l.x / (z * tanHalf * aspect) * 0.5f + 0.5f, l.y / (z * tanHalf) * 0.5f + 0.5f, l.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
    const float aspect = Aspect();
    if (orthographic) return FromLocal({nx * orthographicSize * aspect, ny * orthographicSize, viewport.z});
    const float tanHalf = std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
    return FromLocal({nx * tanHalf * aspect * viewport.z, ny * tanHalf * viewport.z, viewport.z});
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = PixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = CurrentView().pixels;
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(origin, transform().Forward());
    return Ray(origin, origin - transform().Position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

bool Camera::AddToStack(Camera* overlay) {
    const std::string where = "Camera '" + gameObject().Name() + "': ";
    if (!overlay || overlay == this) {
        Log::Warning(where + "a camera cannot stack itself or none");
        return false;
    }
    if (overlay->renderType != CameraRenderType::Overlay) {
        Log::Warning(where + "only overlay cameras join a stack ('" + overlay->gameObject().Name() + "' is a base camera)");
        return false;
    }
    if (StackContains(overlay)) return false;
    std::erase_if(stack_, [](const Ref<Camera>& r) { return !r; });
    stack_.emplace_back(overlay);
    return true;
}

bool Camera::RemoveFromStack(const Camera* overlay) {
    const bool had = StackContains(overlay);
    std::erase_if(stack_, [overlay](const Ref<Camera>& r) { return !r || r.Get() == overlay; });
    return had;
}

bool Camera::StackContains(const Camera* overlay) const {
    if (!overlay) return false;
    return std::any_of(stack_.begin(), stack_.end(), [overlay](const Ref<Camera>& r) { return r.Get() == overlay; });
}

std::vector<Camera*> Camera::CameraStack() const {
    std::vector<Camera*> out;
    for (auto& r : stack_)
        if (r) out.push_back(r.Get());
    return out;
}

}  // namespace gatehold::platform
