#include "platform/rendering/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/Application.h"
#include "platform/LiveSet.h"
#include "platform/Log.h"
#include "platform/Texture.h"
#include "platform/engine/GameObject.h"

namespace gatehold::platform {

namespace {
// The live cameras in the order they were made, as LiveSet keeps them: Main() is asked by every
// health bar every frame, and walking a list beats walking the set's tree. Listed again after any
// camera joins or leaves (its enabling and disabling are exactly those), or an engine reset.
struct KnownCameras {
    bool valid = false;
    std::vector<Ref<Camera>> live;
};
KnownCameras known;
}  // namespace

void Camera::Forget() {
    static const bool registered = [] {
        RegisterEngineReset([] {
            known = {};
            firstKnown_ = nullptr;
            firstLife_ = nullptr;
        });
        return true;
    }();
    (void)registered;
    known.valid = false;
    firstKnown_ = nullptr;
    firstLife_ = nullptr;
}

void Camera::ListKnown() {
    known.live.clear();
    LiveSet<Camera>::ForEach([](Camera& c) { known.live.emplace_back(&c); });
    known.valid = true;
    const Ref<Camera>* first = known.live.empty() ? nullptr : &known.live.front();
    const bool kept = first && first->Raw() && first->Token();
    firstKnown_ = kept ? first->Raw() : nullptr;
    firstLife_ = kept ? first->Token().get() : nullptr;
}

void Camera::OnEnable() {
    LiveSet<Camera>::Add(this);
    Forget();
}
void Camera::OnDisable() {
    LiveSet<Camera>::Remove(this);
    Forget();
}

Camera* Camera::MainByWalk() {
    if (!known.valid) ListKnown();
    // Which camera is marked and which draws as a base can change at any time: only the list is kept.
    Camera* firstBase = nullptr;
    for (const Ref<Camera>& r : known.live) {
        Camera* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (c->main) return c;
        if (!firstBase && c->renderType == CameraRenderType::Base) firstBase = c;
    }
    return firstBase;
}

std::vector<Camera*> Camera::AllCameras() { return LiveSet<Camera>::All(); }

namespace {
float TargetWidth(const Camera& c) {
    return static_cast<float>(c.targetTexture ? c.targetTexture->Width() : Application::ScreenWidth());
}
float TargetHeight(const Camera& c) {
    return static_cast<float>(c.targetTexture ? c.targetTexture->Height() : Application::ScreenHeight());
}
using math::Bits;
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

[[gnu::always_inline]] inline const Camera::View& Camera::CurrentView() const {
    const View& v = view_;
    int w, h;
    if (targetTexture) {
        w = targetTexture->Width();
        h = targetTexture->Height();
    } else {
        w = Application::ScreenWidth();
        h = Application::ScreenHeight();
    }
    // Every bar asks two or three times a frame and the answer is nearly always yes: gather every
    // difference of bits without stopping at the first. A view never worked out has at == 0 and
    // seen == 0, below every transform's stamp and the tick (its own transform took one).
    // The rectangles' bits two words at a time.
    uint64_t kept[2], now[2];
    static_assert(sizeof(Rect) == sizeof(kept));
    std::memcpy(kept, &v.rect, sizeof(kept));
    std::memcpy(now, &rect, sizeof(now));
    const uint64_t changed = (Bits(v.orthographicSize) ^ Bits(orthographicSize)) | (Bits(v.fieldOfView) ^ Bits(fieldOfView)) |
                             (kept[0] ^ now[0]) | (kept[1] ^ now[1]) | static_cast<uint32_t>(v.targetWidth ^ w) |
                             static_cast<uint32_t>(v.targetHeight ^ h) | static_cast<uint32_t>(v.orthographic != orthographic);
    if (changed == 0) {
        // Bars of one frame mostly follow each other with no transform changed between them.
        if (Transform::Now() == v.seen) return v;
        if (gameObject().transform.ChainStamp() <= v.at) {
            view_.seen = Transform::Now();
            return v;
        }
    }
    return WorkOutView(w, h);
}

const Camera::View& Camera::WorkOutView(int width, int height) const {
    View& v = view_;
    const Transform& t = gameObject().transform;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.fieldOfView = fieldOfView;
    v.rect = rect;
    v.targetWidth = width;
    v.targetHeight = height;
    v.position = math::ToFloat4(t.Position());
    const Quaternion toLocal = math::Normalize(t.Rotation()).Inverse();
    v.toLocal = math::Float4{toLocal.x, toLocal.y, toLocal.z, 0.0f};
    v.toLocalW = toLocal.w;
    v.pixels = PixelRect();
    v.aspect = v.pixels.height > 0 ? v.pixels.width / v.pixels.height : 1.0f;
    v.tanHalf = std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
    v.at = Transform::Now();
    v.seen = v.at;
    ++v.number;
    return v;
}

namespace {
// p turned by the quaternion whose x, y, z are the first lanes of `u` and whose w is `w`, as
// Quaternion's operator* works it out: each component's sums in a lane of their own, in the same
// order, so the very bits (every bar of every frame turns its point). The fourth lanes play no
// part in the first three.
[[gnu::always_inline]] inline math::Float4 Turn(const math::Float4& u, float w, const math::Float4& p) {
    using math::Float4;
    const auto yzx = [](Float4 a) { return __builtin_shufflevector(a, a, 1, 2, 0, 3); };
    const auto zxy = [](Float4 a) { return __builtin_shufflevector(a, a, 2, 0, 1, 3); };
    const Float4 uyzx = yzx(u), uzxy = zxy(u);
    const Float4 t = (uyzx * zxy(p) - uzxy * yzx(p)) * 2.0f;
    return p + t * w + (uyzx * zxy(t) - uzxy * yzx(t));
}
}  // namespace

[[gnu::always_inline]] inline Vector3 Camera::ToViewport(const View& v, const Vector3& world) const {
    // As ToLocal and Aspect() would, from the kept view.
    const Vector3 l = math::ToVector3(Turn(v.toLocal, v.toLocalW, math::ToFloat4(world) - v.position));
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

[[gnu::always_inline]] inline Vector3 Camera::ToScreen(const View& v, const Vector3& viewport) {
    const Rect& r = v.pixels;
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const { return ToViewport(CurrentView(), world); }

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

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const { return ToScreen(CurrentView(), viewport); }

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const View& v = CurrentView();
    return ToScreen(v, ToViewport(v, world));
}

uint64_t Camera::ViewNumber() const { return CurrentView().number; }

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
