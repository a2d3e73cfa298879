#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <optional>

#include "platform/engine/EngineScopedState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"

namespace gatehold::platform {
namespace {
struct State {
    std::optional<PointerEventData> press;
    std::optional<Vector2> lastPosition;
};
State& S() { return EngineScopedState<State>(); }

// Whether the graphic takes pointers at `screen`: it and its panel are on screen, the point is
// inside its rectangle and inside every mask above it.
bool Hits(const Graphic& graphic, Vector2 screen) {
    if (!graphic.raycastTarget || !graphic.IsActiveAndEnabled()) return false;
    for (const GameObject* o = &graphic.gameObject(); o; o = o->Parent()) {
        // A panel on its way out no longer takes input.
        if (auto* element = o->GetComponent<UIElement>();
            element && (element->GetState() == UIElement::State::Hiding || element->GetState() == UIElement::State::Hidden))
            return false;
        if (auto* mask = o->GetComponent<Mask>(); mask && mask->IsActiveAndEnabled()) {
            auto* rect = o->GetComponent<RectTransform>();
            if (rect && !rect->ContainsScreenPoint(screen)) return false;
        }
    }
    return graphic.rectTransform().ContainsScreenPoint(screen);
}

struct Hit {
    GameObject* object;
    int sortingOrder;
    int64_t drawIndex;
};

void Collect(GameObject& object, Vector2 screen, int64_t& index, std::vector<Hit>& hits) {
    if (!object.ActiveInHierarchy()) return;
    const int64_t here = index++;
    for (Graphic* g : object.GetComponents<Graphic>())
        if (Hits(*g, screen)) {
            hits.push_back({&object, Canvas::SortingOrderOf(object), here});
            break;
        }
    for (GameObject* child : object.Children()) Collect(*child, screen, index, hits);
}

void SetEnter(PointerEventData& data) { data.pointerEnter = Ref<GameObject>(EventSystem::Raycast(data.position)); }

bool Holds(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
    return std::any_of(chain.begin(), chain.end(), [object](const Ref<GameObject>& o) { return o.Get() == object; });
}

// Moves the pointer's "inside" from the objects it was in to `pointerEnter` and everything above
// it: exits from those left, then enters into those come into, each nearest first.
void UpdateHovered(PointerEventData& d) {
    std::vector<Ref<GameObject>> now;
    for (GameObject* o = d.pointerEnter.Get(); o; o = o->Parent()) now.emplace_back(o);
    const std::vector<Ref<GameObject>> before = d.hovered;
    d.hovered = now;
    for (const Ref<GameObject>& left : before)
        if (left && !Holds(now, left.Get()))
            EventSystem::Execute<IPointerExitHandler>(left.Get(), [&d](IPointerExitHandler& h) { h.OnPointerExit(d); });
    for (const Ref<GameObject>& entered : now)
        if (entered && !Holds(before, entered.Get()))
            EventSystem::Execute<IPointerEnterHandler>(entered.Get(), [&d](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

// The end of a press: the pointer is inside nothing any more.
void ExitAll(PointerEventData& d) {
    const std::vector<Ref<GameObject>> before = d.hovered;
    d.hovered.clear();
    for (const Ref<GameObject>& left : before)
        if (left) EventSystem::Execute<IPointerExitHandler>(left.Get(), [&d](IPointerExitHandler& h) { h.OnPointerExit(d); });
}
}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<Hit> hits;
    int64_t index = 0;
    for (Canvas* root : Canvas::RootCanvases()) Collect(root->gameObject(), screen, index, hits);
    // Highest sorting order first; within one, the one drawn last (later in the tree) first.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.drawIndex > b.drawIndex;
    });
    std::vector<GameObject*> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.object);
    return out;
}

GameObject* EventSystem::Raycast(Vector2 screen) {
    auto all = RaycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

void EventSystem::PointerDown(Vector2 screen, int pointerId) {
    auto& s = S();
    // One pointer at a time: a press still held is released where it is first.
    if (s.press) PointerUp(s.press->position);
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = data.pressPosition = screen;
    data.eligibleForClick = true;
    SetEnter(data);
    GameObject* hit = data.pointerEnter.Get();
    data.rawPointerPress = Ref<GameObject>(hit);
    s.press = data;
    PointerEventData& d = *s.press;
    UpdateHovered(d);
    // The press goes to the nearest object that takes presses or clicks, so a button inside a
    // panel that listens for presses still gets its click.
    GameObject* pressed = nullptr;
    for (GameObject* o = hit; o && !pressed; o = o->Parent())
        if (!HandlersOn<IPointerDownHandler>(*o).empty() || !HandlersOn<IPointerClickHandler>(*o).empty()) pressed = o;
    d.pointerPress = Ref<GameObject>(pressed);
    Execute<IPointerDownHandler>(pressed, [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
    GameObject* dragTarget = GetEventHandler<IDragHandler>(hit);
    d.pointerDrag = Ref<GameObject>(dragTarget);
    Execute<IInitializePotentialDragHandler>(dragTarget, [&d](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    s.lastPosition = screen;
}

void EventSystem::PointerMove(Vector2 screen) {
    auto& s = S();
    s.lastPosition = screen;
    if (!s.press) return;
    PointerEventData& d = *s.press;
    d.delta = screen - d.position;
    d.position = screen;
    SetEnter(d);
    if (d.pointerDrag && !d.dragging && (screen - d.pressPosition).Magnitude() >= kDragThreshold) {
        d.dragging = true;
        d.eligibleForClick = false;
        Execute<IBeginDragHandler>(d.pointerDrag.Get(), [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // The object that took the press lets go of it once the press became a drag elsewhere.
        if (d.pointerPress && d.pointerPress != d.pointerDrag) {
            Execute<IPointerUpHandler>(d.pointerPress.Get(), [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.pointerPress.Reset();
        }
    }
    UpdateHovered(d);
    if (d.dragging && d.pointerDrag) Execute<IDragHandler>(d.pointerDrag.Get(), [&d](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::PointerUp(Vector2 screen) {
    auto& s = S();
    s.lastPosition = screen;
    if (!s.press) return;
    // Handlers may start a new press; this one is finished from a copy.
    PointerEventData d = *s.press;
    s.press.reset();
    d.delta = screen - d.position;
    d.position = screen;
    SetEnter(d);
    Execute<IPointerUpHandler>(d.pointerPress.Get(), [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(d.pointerEnter.Get());
    if (d.eligibleForClick && d.pointerPress && d.pointerPress.Get() == clickTarget)
        Execute<IPointerClickHandler>(clickTarget, [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging && d.pointerDrag) Execute<IEndDragHandler>(d.pointerDrag.Get(), [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
    ExitAll(d);
}

void EventSystem::Tap(Vector2 screen) {
    PointerDown(screen);
    PointerUp(screen);
}

void EventSystem::Drag(Vector2 from, Vector2 to, int steps, const std::function<void()>& betweenMoves) {
    steps = std::max(1, steps);
    PointerDown(from);
    if (betweenMoves) betweenMoves();
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        PointerMove(from + (to - from) * t);
        if (betweenMoves) betweenMoves();
    }
    PointerUp(to);
}

bool EventSystem::IsPointerOverGameObject() {
    auto& s = S();
    if (s.press) return Raycast(s.press->position) != nullptr;
    return s.lastPosition && Raycast(*s.lastPosition) != nullptr;
}

bool EventSystem::IsPressed() { return S().press.has_value(); }

const PointerEventData* EventSystem::CurrentPointer() { return S().press ? &*S().press : nullptr; }

void EventSystem::Reset() { S() = State{}; }

}  // namespace gatehold::platform
