#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/engine/EngineScopedState.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace gatehold::platform {
namespace {
bool IsRootCanvas(const GameObject& object) {
    auto* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas();
}
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

// The pass in progress (sizes are kept only while one is on); a listener running, or any change to
// a rectangle, starts the pass afresh. Plain data, outside the engine's reset: no size outlives its
// pass.
struct SizePassState {
    int depth = 0;
    bool on = false;
    uint64_t id = 0;
} sizePass;
}  // namespace

RectTransform::SizePass::SizePass() {
    if (sizePass.depth++ == 0) {
        ++sizePass.id;
        sizePass.on = true;
    }
}
RectTransform::SizePass::~SizePass() {
    if (--sizePass.depth == 0) {
        sizePass.on = false;
        ++sizePass.id;
    }
}
void RectTransform::SizesChanged() {
    if (sizePass.on) ++sizePass.id;
}

namespace {
// Every RectTransform made since the engine's reset, in creation order; dead ones are dropped as
// the list is read.
struct Registry {
    std::vector<Ref<RectTransform>> made;
};
std::vector<Ref<RectTransform>>& Made() { return EngineScopedState<Registry>().made; }
}  // namespace

RectTransform::RectTransform() { Made().emplace_back(this); }

std::vector<RectTransform*> RectTransform::AllLive() {
    auto& made = Made();
    std::erase_if(made, [](const Ref<RectTransform>& r) { return !r; });
    std::vector<RectTransform*> out;
    out.reserve(made.size());
    for (auto& r : made)
        if (r->gameObject().ActiveInHierarchy()) out.push_back(r.Get());
    return out;
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    SizesChanged();
    NotifyIfResized();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    SizesChanged();
    NotifyIfResized();
}
void RectTransform::SetPivot(Vector2 v) { pivot_ = v; }
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    SizesChanged();
    NotifyIfResized();
}

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {0, 0};
    sizeDelta_ = {0, 0};
    SizesChanged();
    NotifyIfResized();
}

Vector2 RectTransform::OffsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::OffsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    anchoredPosition_ = anchoredPosition_ + Vector2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
    SizesChanged();
    NotifyIfResized();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    anchoredPosition_ = anchoredPosition_ + Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
    SizesChanged();
    NotifyIfResized();
}

RectTransform* RectTransform::ParentRect() const {
    if (IsRootCanvas(gameObject())) return nullptr;
    for (GameObject* p = gameObject().Parent(); p; p = p->Parent())
        if (auto* rect = p->GetComponent<RectTransform>()) return rect;
    return nullptr;
}

Canvas* RectTransform::GetCanvas() const { return Canvas::Of(gameObject()); }

void RectTransform::ParentFrame(Vector2& size, Vector2& pivot) const {
    if (auto* parent = ParentRect()) {
        size = parent->Size();
        pivot = parent->Pivot();
        return;
    }
    size = {0, 0};
    pivot = {0.5f, 0.5f};
}

Vector2 RectTransform::Size() const {
    if (sizePass.on && memoPass_ == sizePass.id) return memoSize_;
    Vector2 size;
    if (IsRootCanvas(gameObject())) {
        float scale = gameObject().GetComponent<Canvas>()->ScaleFactor();
        size = {SafeDiv(static_cast<float>(Application::ScreenWidth()), scale), SafeDiv(static_cast<float>(Application::ScreenHeight()), scale)};
    } else {
        Vector2 ps, pp;
        ParentFrame(ps, pp);
        size = {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    }
    if (sizePass.on) {
        memoSize_ = size;
        memoPass_ = sizePass.id;
    }
    return size;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 ps, pp;
    ParentFrame(ps, pp);
    if (axis == 0)
        sizeDelta_.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
    SizesChanged();
    NotifyIfResized();
}

Rect RectTransform::LocalRect() const {
    Vector2 size = Size();
    return {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
}

Vector2 RectTransform::LocalPosition() const {
    if (IsRootCanvas(gameObject())) return {0, 0};
    Vector2 ps, pp;
    ParentFrame(ps, pp);
    // The anchors' reference point: between the anchors by the pivot, from the parent's pivot.
    Vector2 reference{-ps.x * pp.x + ps.x * math::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
                      -ps.y * pp.y + ps.y * math::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return reference + anchoredPosition_;
}

void RectTransform::SetLocalPosition(Vector2 p) { anchoredPosition_ = anchoredPosition_ + (p - LocalPosition()); }

Vector2 RectTransform::ScaleXY() const {
    const Vector3& s = gameObject().transform.LocalScale();
    return {s.x, s.y};
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    if (IsRootCanvas(gameObject())) {
        float scale = gameObject().GetComponent<Canvas>()->ScaleFactor();
        Vector2 size = Size();
        return {(local.x + size.x * pivot_.x) * scale, (local.y + size.y * pivot_.y) * scale};
    }
    Vector2 s = ScaleXY();
    Vector2 inParent = LocalPosition() + Vector2{local.x * s.x, local.y * s.y};
    if (auto* parent = ParentRect()) return parent->LocalToScreen(inParent);
    return inParent;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    if (IsRootCanvas(gameObject())) {
        float scale = gameObject().GetComponent<Canvas>()->ScaleFactor();
        Vector2 size = Size();
        return {SafeDiv(screen.x, scale) - size.x * pivot_.x, SafeDiv(screen.y, scale) - size.y * pivot_.y};
    }
    Vector2 inParent = screen;
    if (auto* parent = ParentRect()) inParent = parent->ScreenToLocal(screen);
    Vector2 s = ScaleXY();
    Vector2 d = inParent - LocalPosition();
    return {SafeDiv(d.x, s.x), SafeDiv(d.y, s.y)};
}

Rect RectTransform::ScreenRect() const {
    Rect local = LocalRect();
    Vector2 a = LocalToScreen({local.xMin(), local.yMin()});
    Vector2 b = LocalToScreen({local.xMax(), local.yMax()});
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

Vector2 RectTransform::ScreenCenter() const {
    Rect r = ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Rect r = ScreenRect();
    return screen.x >= r.xMin() && screen.x <= r.xMax() && screen.y >= r.yMin() && screen.y <= r.yMax();
}

void RectTransform::NotifyIfResized() {
    // An inactive element has no listener to tell; its size is looked at again once it is active,
    // and a change made meanwhile is reported then.
    if (!gameObject().ActiveInHierarchy()) return;
    Vector2 size = Size();
    if (lastNotifiedSize.x < 0 && lastNotifiedSize.y < 0) {
        // The first look only takes note: the size did not change, it became known.
        lastNotifiedSize = size;
        return;
    }
    if (size == lastNotifiedSize) return;
    lastNotifiedSize = size;
    std::vector<IRectDimensionsListener*> listeners;
    for (auto& c : gameObject().Components())
        if (auto* l = dynamic_cast<IRectDimensionsListener*>(c.get()); l && c->IsActiveAndEnabled()) listeners.push_back(l);
    if (listeners.empty()) return;
    // Listeners may change any size: the pass's sizes go, and none are kept while they run.
    struct Pause {
        bool was = sizePass.on;
        Pause() { sizePass.on = false; }
        ~Pause() {
            ++sizePass.id;
            sizePass.on = was;
        }
    } pause;
    for (auto* l : listeners) l->OnRectTransformDimensionsChange();
}

}  // namespace gatehold::platform
