#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Application.h"
#include "platform/engine/EngineReset.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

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
struct Queued {
    uint64_t made;
    RectTransform* rect;
};
// The order of a heap with the earliest made on top: the looks at sizes go in creation order.
bool MadeLater(const Queued& a, const Queued& b) { return a.made > b.made; }

// The looks at sizes (see NotifyChangedSizes).
struct SizeChecks {
    // Every rectangle there is, in no order.
    std::vector<RectTransform*> all;
    // Those the next look asks.
    std::vector<Queued> next;
    // Those the running look has yet to ask, a heap by creation order.
    std::vector<Queued> now;
    bool running = false;
    uint64_t check = 0;
    // Rectangles made from `startMade` on were not there when the running look started; it has
    // asked those up to `cursor`.
    uint64_t startMade = 0;
    uint64_t cursor = 0;
    int screenWidth = -1;
    int screenHeight = -1;
};
SizeChecks& Checks() {
    // Never freed: rectangles freed at exit, after the statics, still take themselves off its lists.
    static SizeChecks* const checks = new SizeChecks;
    return *checks;
}
// Creation order outlives a reset: a rectangle still around after one keeps its place.
uint64_t nextMade = 1;

template <class F>
void ForEachRectAtOrBelow(GameObject& top, const F& f) {
    if (auto* rect = top.GetComponent<RectTransform>()) f(*rect);
    for (size_t i = 0; i < top.ChildCount(); ++i) ForEachRectAtOrBelow(*top.GetChild(i), f);
}

void Unqueue(std::vector<Queued>& list, const RectTransform* rect) {
    for (auto& q : list)
        if (q.rect == rect) q.rect = nullptr;
}
}  // namespace

void RectTransform::RestartChecks() {
    auto& c = Checks();
    std::vector<RectTransform*> all = std::move(c.all);
    const uint64_t check = c.check;
    c = SizeChecks{};
    c.all = std::move(all);
    // Looks are told apart by their number: it goes on counting.
    c.check = check;
    for (RectTransform* rect : c.all) {
        rect->queued_ = false;
        rect->MarkChanged();
    }
}

RectTransform::RectTransform() {
    static const bool observing = [] {
        GameObject::AddTreeObserver(&RectTransform::OnTreeChange);
        RegisterEngineReset(&RectTransform::RestartChecks);
        return true;
    }();
    (void)observing;
    auto& checks = Checks();
    made_ = nextMade++;
    listed_ = checks.all.size();
    checks.all.push_back(this);
    // Its first look takes note of its size.
    MarkChanged();
}

RectTransform::~RectTransform() {
    auto& checks = Checks();
    if (listed_ < checks.all.size() && checks.all[listed_] == this) {
        checks.all[listed_] = checks.all.back();
        checks.all[listed_]->listed_ = listed_;
        checks.all.pop_back();
    }
    if (queued_) {
        Unqueue(checks.next, this);
        Unqueue(checks.now, this);
    }
}

void RectTransform::MarkChanged() {
    if (queued_) return;
    queued_ = true;
    auto& checks = Checks();
    if (checks.running && made_ > checks.cursor && made_ < checks.startMade && ActiveAtCheckStart()) {
        checks.now.push_back({made_, this});
        std::push_heap(checks.now.begin(), checks.now.end(), MadeLater);
    } else {
        checks.next.push_back({made_, this});
    }
}

bool RectTransform::ActiveAtCheckStart() const {
    if (activityCheck_ == Checks().check) return activeAtCheckStart_;
    return gameObject().ActiveInHierarchy();
}

void RectTransform::TreeChanged(GameObject& top) {
    ForEachRectAtOrBelow(top, [](RectTransform& rect) {
        rect.placeKept_ = false;
        rect.MarkChanged();
    });
}

void RectTransform::OnTreeChange(GameObject& object, GameObject::TreeChange change, const Component* component) {
    switch (change) {
        case GameObject::TreeChange::Active: {
            auto& checks = Checks();
            const bool active = object.ActiveInHierarchy();
            if (!active && !checks.running) return;
            RectTransform* rect = object.GetComponent<RectTransform>();
            if (!rect) return;
            if (checks.running && rect->activityCheck_ != checks.check) {
                rect->activityCheck_ = checks.check;
                rect->activeAtCheckStart_ = !active;
            }
            // Whatever changed above it while it was inactive, unheard of, is looked at again.
            if (active) {
                rect->placeKept_ = false;
                rect->MarkChanged();
            }
            return;
        }
        case GameObject::TreeChange::Parent: TreeChanged(object); return;
        case GameObject::TreeChange::Components:
            if (dynamic_cast<const RectTransform*>(component) || dynamic_cast<const Canvas*>(component) ||
                dynamic_cast<const CanvasScaler*>(component))
                TreeChanged(object);
            return;
    }
}

void RectTransform::NotifyChangedSizes() {
    auto& checks = Checks();
    // The screen's size and the scale factors are read, not told: a change resizes what they size.
    if (checks.screenWidth != Application::ScreenWidth() || checks.screenHeight != Application::ScreenHeight()) {
        checks.screenWidth = Application::ScreenWidth();
        checks.screenHeight = Application::ScreenHeight();
        for (RectTransform* rect : checks.all) rect->MarkChanged();
    }
    CanvasScaler::ForEachChangedScale([](CanvasScaler& scaler) {
        ForEachRectAtOrBelow(scaler.gameObject(), [](RectTransform& rect) { rect.MarkChanged(); });
    });

    // A look asked for from inside one (by a listener) asks everything waiting as a look of its
    // own; the outer one then goes on with what is left to it, as it would have.
    const bool outer = !checks.running;
    const uint64_t outerStart = checks.startMade, outerCursor = checks.cursor;
    for (const Queued& q : checks.now) checks.next.push_back(q);
    checks.now.clear();
    if (outer) ++checks.check;
    checks.running = true;
    checks.startMade = nextMade;
    checks.cursor = 0;
    for (const Queued& q : checks.next) {
        RectTransform* rect = q.rect;
        if (!rect) continue;
        // An inactive one is asked again once it is active.
        if (outer ? rect->ActiveAtCheckStart() : rect->gameObject().ActiveInHierarchy())
            checks.now.push_back(q);
        else
            rect->queued_ = false;
    }
    checks.next.clear();
    std::make_heap(checks.now.begin(), checks.now.end(), MadeLater);
    while (!checks.now.empty()) {
        std::pop_heap(checks.now.begin(), checks.now.end(), MadeLater);
        const Queued q = checks.now.back();
        checks.now.pop_back();
        RectTransform* rect = q.rect;
        if (!rect) continue;
        rect->queued_ = false;
        checks.cursor = q.made;
        rect->NotifyIfResized();
        // A size that is not a number differs from itself: it is reported at every look.
        if (std::isnan(rect->lastNotifiedSize_.x) || std::isnan(rect->lastNotifiedSize_.y)) rect->MarkChanged();
    }
    if (outer) {
        checks.running = false;
        return;
    }
    checks.startMade = outerStart;
    checks.cursor = outerCursor;
    size_t kept = 0;
    for (const Queued& q : checks.next) {
        if (!q.rect) continue;
        if (q.made > outerCursor && q.made < outerStart && q.rect->ActiveAtCheckStart())
            checks.now.push_back(q);
        else
            checks.next[kept++] = q;
    }
    checks.next.resize(kept);
    std::make_heap(checks.now.begin(), checks.now.end(), MadeLater);
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::ValuesChanged(bool changed) {
    SizesChanged();
    if (changed) ForEachRectAtOrBelow(gameObject(), [](RectTransform& rect) { rect.MarkChanged(); });
}

void RectTransform::SetAnchorMin(Vector2 v) {
    const bool changed = !(anchorMin_ == v);
    anchorMin_ = v;
    ValuesChanged(changed);
    NotifyIfResized();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    const bool changed = !(anchorMax_ == v);
    anchorMax_ = v;
    ValuesChanged(changed);
    NotifyIfResized();
}
void RectTransform::SetPivot(Vector2 v) { pivot_ = v; }
void RectTransform::SetSizeDelta(Vector2 v) {
    const bool changed = !(sizeDelta_ == v);
    sizeDelta_ = v;
    ValuesChanged(changed);
    NotifyIfResized();
}

void RectTransform::Stretch() {
    const bool changed = !(anchorMin_ == Vector2{0, 0} && anchorMax_ == Vector2{1, 1} && sizeDelta_ == Vector2{0, 0});
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {0, 0};
    sizeDelta_ = {0, 0};
    ValuesChanged(changed);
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
    const Vector2 before = sizeDelta_;
    sizeDelta_ = sizeDelta_ - offset;
    anchoredPosition_ = anchoredPosition_ + Vector2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
    ValuesChanged(!(before == sizeDelta_));
    NotifyIfResized();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    const Vector2 before = sizeDelta_;
    sizeDelta_ = sizeDelta_ + offset;
    anchoredPosition_ = anchoredPosition_ + Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
    ValuesChanged(!(before == sizeDelta_));
    NotifyIfResized();
}

void RectTransform::LookUpPlace() const {
    if (placeKept_) return;
    root_ = IsRootCanvas(gameObject());
    parentRect_ = nullptr;
    if (!root_)
        for (GameObject* p = gameObject().Parent(); p && !parentRect_; p = p->Parent()) parentRect_ = p->GetComponent<RectTransform>();
    // An inactive object hears of no change to a canvas above it (its enabling is no hook then):
    // its place is kept only while it is active.
    placeKept_ = gameObject().ActiveInHierarchy();
}

bool RectTransform::IsRoot() const {
    LookUpPlace();
    return root_;
}

RectTransform* RectTransform::ParentRect() const {
    LookUpPlace();
    return parentRect_;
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
    if (IsRoot()) {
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
    const Vector2 before = sizeDelta_;
    if (axis == 0)
        sizeDelta_.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
    ValuesChanged(!(before == sizeDelta_));
    NotifyIfResized();
}

Rect RectTransform::LocalRect() const {
    Vector2 size = Size();
    return {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
}

Vector2 RectTransform::LocalPosition() const {
    if (IsRoot()) return {0, 0};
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
    if (IsRoot()) {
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
    if (IsRoot()) {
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
    if (lastNotifiedSize_.x < 0 && lastNotifiedSize_.y < 0) {
        // The first look only takes note: the size did not change, it became known.
        lastNotifiedSize_ = size;
        return;
    }
    if (size == lastNotifiedSize_) return;
    lastNotifiedSize_ = size;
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
