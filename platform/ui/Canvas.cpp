/*
 * Finds the canvas that draws an object by walking up the parent chain, and derives root, sorting
 * order, scale and camera from that walk. Nothing found is kept between calls, and a disabled
 * canvas is passed over, so its elements count for the next enabled one above. The per-frame UI
 * update also starts here, held to one run by a frame number that all canvases share.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineScopedState.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICamera.h"

namespace gatehold::platform {
namespace {
struct State {
    int64_t lastUpdateFrame = -1;
};
State& S() { return EngineScopedState<State>(); }

// Starts at the parent, so a canvas on `object` itself is not found; Of checks that one first.
Canvas* CanvasAbove(const GameObject& object) {
    for (GameObject* p = object.Parent(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}
}  // namespace

void Canvas::OnCreated() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() { RectTransform::TreeChanged(gameObject()); }

void Canvas::OnDisable() {
    // An object going inactive takes everything below it along: nothing there is asked meanwhile.
    if (gameObject().ActiveInHierarchy()) RectTransform::TreeChanged(gameObject());
}

void Canvas::LateUpdate() { UpdateOncePerFrame(); }

bool Canvas::IsRootCanvas() const { return CanvasAbove(gameObject()) == nullptr; }

Canvas* Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (Canvas* above = CanvasAbove(c->gameObject())) c = above;
    return const_cast<Canvas*>(c);
}

int Canvas::EffectiveSortingOrder() const {
    const Canvas* c = this;
    // Order 7 without override, nested in a root of order 3, gives 3: the root's own order counts
    // even if it overrides nothing.
    while (!c->overrideSorting) {
        Canvas* above = CanvasAbove(c->gameObject());
        if (!above) break;
        c = above;
    }
    return c->sortingOrder;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    if (auto* scaler = root->gameObject().GetComponent<CanvasScaler>()) return scaler->ScaleFactor();
    return 1;
}

RectTransform& Canvas::Rect() const { return RectTransform::Of(gameObject()); }

UICamera& Canvas::Camera() const {
    GameObject& root = RootCanvas()->gameObject();
    if (auto* camera = root.GetComponent<UICamera>()) return *camera;
    return *root.AddComponent<UICamera>();
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Engine::FindObjectsOfType<Canvas>())
        if (c->IsRootCanvas()) out.push_back(c);
    return out;
}

Canvas* Canvas::Master() {
    auto roots = RootCanvases();
    // A nested canvas marked `master` is ignored, since only roots are searched.
    for (Canvas* c : roots)
        if (c->master) return c;
    return roots.empty() ? nullptr : roots.front();
}

Canvas* Canvas::Of(const GameObject& object) {
    if (auto* c = object.GetComponent<Canvas>(); c && c->Enabled()) return c;
    return CanvasAbove(object);
}

int Canvas::SortingOrderOf(const GameObject& object) {
    Canvas* c = Of(object);
    return c ? c->EffectiveSortingOrder() : 0;
}

void Canvas::ForceUpdateCanvases() {
    // Size changes first: the layouts they ask for run in this same update.
    {
        // The inner block ends the pass before the rebuilds start.
        const RectTransform::SizePass pass;
        RectTransform::NotifyChangedSizes();
    }
    LayoutRebuilder::RebuildPending();
}

void Canvas::UpdateOncePerFrame() {
    auto& s = S();
    if (s.lastUpdateFrame == Time::frameCount()) return;
    // Stored before the update, so a nested call in the same frame returns at once instead of
    // recursing.
    s.lastUpdateFrame = Time::frameCount();
    ForceUpdateCanvases();
}

}  // namespace gatehold::platform
